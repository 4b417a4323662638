#!/usr/bin/env bash
# Makes the desktop package: a Release build (build/release, as tools/play.sh makes it), then
# cpack's Debian package in build/package/tovarin_<version>_<arch>.deb. Install it with
#   sudo apt install ./build/package/tovarin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh package
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
rm -rf build/package
cpack --config build/release/CPackConfig.cmake -G DEB -B build/package >/dev/null
rm -rf build/package/_CPack_Packages
echo "package: $(ls build/package/tovarin_*.deb)"
