#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (what is missing only).
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-base-dev-tools libqt6test6 libgl1-mesa-dev
      libsqlite3-dev sqlite3 nlohmann-json3-dev libcli11-dev libmspack-dev
      libdbd-xbase-perl python3 python3-dbfread mscompress libglib2.0-bin
      clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
