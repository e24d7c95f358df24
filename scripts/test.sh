#!/usr/bin/env bash
# Installs what is missing, prints the include graph between the
# directories and fails on an include against DESIGN.md's layers
# (scripts/include-graph.py), builds, and runs every test: once as a plain
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer
# with leak detection (scripts/lsan.supp lists the one leak let pass),
# and once under ThreadSanitizer; then runs every fuzz target for 15
# seconds (scripts/fuzz.sh), which fails on any crash, timeout or
# out-of-memory stop.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
python3 scripts/include-graph.py
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
for variant in release asan; do
  dir=build-ci-$variant
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ "$variant" = asan ] && flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON)
  cmake -S . -B "$dir" -G Ninja "${flags[@]}"
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
done
# The conversion's threads under ThreadSanitizer: every test but the Qt
# installer dialogs', whose threads are Qt's own (Qt is not built for it).
cmake -S . -B build-ci-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEX_TSAN=ON
cmake --build build-ci-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-ci-tsan -j "$jobs" --output-on-failure --timeout 300 -E '^InstallerQt\.'
FUZZ_BUILD=build-ci-fuzz JOBS=$jobs bash scripts/fuzz.sh -t 15
