#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: a conversion of
# the sample application in examples/stock into out/stock.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
mkdir -p out/stock
./build/apps/korvex/korvex convert --what source --no-import \
  --source examples/stock/source --include examples/stock/include --output out/stock
echo
echo "Converted sources, KORVEX.LOG and KORVEX.RPT are in out/stock."
