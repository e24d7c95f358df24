#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: an entire
# conversion of the sample application in examples/stock - its sources and
# its Capella DDE data dictionary (examples/stock/dict) - with the table,
# form, data-window and menu modules and the help project generated from
# the dictionary, imported into a new repository. The results go to out/
# (KORVEX_SAMPLE_OUT names another directory; KORVEX_BUILD_DIR another
# build), made afresh on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${KORVEX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

out=$(realpath -m "${KORVEX_SAMPLE_OUT:-out}")
rm -rf "$out/stock" "$out/gdd" "$out/repos" "$out/windows"
mkdir -p "$out/stock" "$out/gdd" "$out/repos" "$out/windows"
# The results lie on drive K:, whatever the directories above them are
# called; CAVO.INI (the repository's settings) in out/windows.
export KORVEX_DRIVES="K=$out"
export KORVEX_WINDOWS_DIR="$out/windows"

"$build/tools/korvex-repos/korvex-repos" init "$out/repos"
"$build/apps/korvex/korvex" convert --ini none --what entire --import --yes --no-erase-gdd \
  --dictionary examples/stock/dict --format capella --gdd "$out/gdd" \
  --source examples/stock/source --include examples/stock/include --output "$out/stock"

cat <<DONE

The sample application, converted: $out/stock
  the converted programs and headers, KORVEX.UDC, the generated modules of
  the dictionary's tables, forms, data windows and menu, the help project,
  the reports KORVEX.LOG (what the run did) and KORVEX.RPT (what needs a
  person), and KORVEX.INI (the run's settings).
Imported into the repository in $out/repos; look at it with
  $build/tools/korvex-repos/korvex-repos dump $out/repos
The Generic Data Dictionary the run made is in $out/gdd; look at a table with
  $build/tools/kxdb/kxdb dump $out/gdd/DDTABLES.DBF
DONE
