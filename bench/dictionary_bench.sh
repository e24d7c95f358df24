#!/usr/bin/env bash
# The dictionary-conversion bench: Orvane Qarn dictionaries of 320, 1,280
# and 2,560 tables (made by oq_dictionary_gen) converted by `korvex convert`
# headless; prints the wall and CPU seconds of each run. The time should
# grow with the dictionary, not with its square.
#   bench/dictionary_bench.sh BUILD-DIR [TABLES...]
# KORVEX=PROGRAM times another build of korvex on the same dictionaries.
set -euo pipefail
build=${1:?usage: dictionary_bench.sh BUILD-DIR [TABLES...]}
shift
korvex=${KORVEX:-$build/apps/korvex/korvex}
if [ $# -eq 0 ]; then sizes=(320 1280 2560); else sizes=("$@"); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in "${sizes[@]}"; do
  rm -rf "$work/t"
  mkdir -p "$work/t/OUT"
  "$build/bench/oq_dictionary_gen" "$work/t/OQ" "$n"
  TIMEFORMAT='%R %U %S'
  { time "$korvex" convert --ini none --drive "T=$work/t" \
      --what dictionary --no-import --format orvane --dict-prefix ABC --menu-prefix ABCS \
      --set 'DRIVE_AND_DIRECTORY=T:\OQ' --set 'OUTPUTDRIVE_AND_DIRECTORY=T:\OUT' --yes > "$work/out.txt" 2>&1 ; } 2> "$work/time" || {
    echo "tables=$n: korvex convert failed"; tail -5 "$work/out.txt"; exit 1; }
  read -r real user sys < "$work/time"
  printf 'tables=%d wall_s=%s cpu_s=%s\n' "$n" "$real" "$(echo "$user + $sys" | bc)"
done
