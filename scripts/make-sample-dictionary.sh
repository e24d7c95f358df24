#!/usr/bin/env bash
# Writes the sample application's data dictionary, a Capella DDE
# dictionary of its tables, forms, views, menu and help, into
# examples/stock/dict (the program is examples/make_stock_dictionary.cpp).
# The files are dated on a fixed day: writing them again changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KORVEX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target make-stock-dictionary
rm -rf examples/stock/dict
mkdir -p examples/stock/dict
"$build/examples/make-stock-dictionary" examples/stock/dict
