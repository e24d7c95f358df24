#!/usr/bin/env bash
# Builds every fuzz target (clang and libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the time given, a few at a
# time, then prints per target the seconds it ran, its executions, and the
# crashes, timeouts (an input that takes longer than the target's limit,
# 10 seconds unless it sets its own) and out-of-memory stops it met.
#
#   bash scripts/fuzz.sh [-t SECONDS] [-p PARALLEL] [TARGET...]
#
# Defaults: 60 seconds a target, 3 targets at a time, every target of the
# fuzz build. The build lies in FUZZ_BUILD (default build-fuzz) and uses
# JOBS parallel jobs (default: the number of processors).
#
# Each target runs in libFuzzer's fork mode, so it goes on after a finding
# and counts them. It grows its own corpus in FUZZ_BUILD/fuzz/TARGET/corpus
# (kept from run to run) from its committed seeds, and keeps the input of
# every finding as crash-*, timeout-* or oom-* in FUZZ_BUILD/fuzz/TARGET
# beside its log. Exits with 1 when any target met a finding or did not
# run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
parallel=3
while getopts "t:p:h" option; do
  case $option in
    t) seconds=$OPTARG ;;
    p) parallel=$OPTARG ;;
    *) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 3 ;;
  esac
done
shift $((OPTIND - 1))

bash scripts/deps.sh
build=${FUZZ_BUILD:-build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVEX_FUZZ=ON -DKORVEX_WITH_QT=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzzers -j "${JOBS:-$(nproc)}"

declare -A program seeds flags
names=()
while IFS=$'\t' read -r name binary seedlist options; do
  [ -n "$name" ] || continue
  program[$name]=$binary seeds[$name]=$seedlist flags[$name]=$options
  names+=("$name")
done <"$build/fuzzers.tsv"
if [ $# -gt 0 ]; then
  for name in "$@"; do
    [ -n "${program[$name]:-}" ] || { echo "no fuzz target $name (targets: ${names[*]})" >&2; exit 3; }
  done
  names=("$@")
fi

# One target, its seeds first copied into a directory of their own.
run() {
  local name=$1 work="$build/fuzz/$1" seed
  rm -rf "$work/seeds" "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*
  mkdir -p "$work/corpus" "$work/seeds"
  IFS='|' read -ra seedpaths <<<"${seeds[$name]}"
  for seed in "${seedpaths[@]}"; do
    if [ -d "$seed" ]; then cp -r "$seed/." "$work/seeds/"; else cp "$seed" "$work/seeds/"; fi
  done
  # shellcheck disable=SC2086 # the target's flags are words
  "${program[$name]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_funcs=0 \
    ${flags[$name]} -artifact_prefix="$(realpath "$work")/" "$work/corpus" "$work/seeds" >"$work/log" 2>&1 || true
}

for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$name" &
done
wait

# The larger of a count and the number of inputs kept under the patterns.
atleast() {
  local count=$1 name=$2 kept=0 pattern
  shift 2
  for pattern in "$@"; do kept=$((kept + $(find "$build/fuzz/$name" -maxdepth 1 -name "$pattern" | wc -l))); done
  echo $((count > kept ? count : kept))
}

# The last status line of fork mode:
#   #RUNS: cov: ... oom/timeout/crash: O/T/C time: Ss job: ...
status=0
printf '%-26s %8s %12s %8s %9s %5s\n' target seconds runs crashes timeouts ooms
for name in "${names[@]}"; do
  log="$build/fuzz/$name/log"
  line=$(grep -E '^#[0-9]+: .*oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+ time: [0-9]+s' "$log" | tail -1 || true)
  if [ -z "$line" ]; then
    printf '%-26s did not run, see %s\n' "$name" "$log"
    status=1
    continue
  fi
  runs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$line")
  read -r ooms timeouts crashes < <(sed -E 's#.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*#\1 \2 \3#' <<<"$line")
  time=$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$line")
  ended=$(grep -oE '^INFO: exiting: [0-9]+ time: [0-9]+s' "$log" | tail -1 | sed -E 's/.* time: ([0-9]+)s/\1/' || true)
  time=${ended:-$time}
  # A job that ends with a finding may leave no status line after it: its
  # input is kept all the same.
  crashes=$(atleast "$crashes" "$name" 'crash-*' 'leak-*')
  timeouts=$(atleast "$timeouts" "$name" 'timeout-*')
  ooms=$(atleast "$ooms" "$name" 'oom-*')
  printf '%-26s %8s %12s %8s %9s %5s\n' "$name" "$time" "$runs" "$crashes" "$timeouts" "$ooms"
  [ "$crashes$timeouts$ooms" = 000 ] || status=1
done
exit $status
