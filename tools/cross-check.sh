#!/usr/bin/env bash
# Builds the rasteriser for 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu) and
# runs its four-pixel operations' check under qemu-user (qemu-aarch64), plus the same check
# natively and through the compilers' generic vectors. The CTest "RasteriserOnArm" runs it;
# tools/install-packages.sh test installs both tools.
# Usage: tools/cross-check.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/cross}
mkdir -p "$out"
flags=(-std=c++20 -O2 -Wall -Wextra -Werror -I.)
cross=aarch64-linux-gnu-g++
if ! command -v "$cross" >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
  echo "cross-check: $cross or qemu-aarch64 not installed (apt-get install g++-aarch64-linux-gnu qemu-user)"
  exit 0
fi
for file in engine/rasteriser.cpp engine/renderer.cpp; do
  "$cross" "${flags[@]}" -c "$file" -o "$out/$(basename "$file" .cpp).arm64.o"
done
"$cross" "${flags[@]}" -static tests/cross/lanes_check.cpp -o "$out/lanes_check.arm64"
qemu-aarch64 "$out/lanes_check.arm64"
g++ "${flags[@]}" tests/cross/lanes_check.cpp -o "$out/lanes_check"
"$out/lanes_check"
# No SIMD instruction set named: the vector extensions' own lowering.
g++ "${flags[@]}" -U__SSE2__ tests/cross/lanes_check.cpp -o "$out/lanes_check.generic"
"$out/lanes_check.generic"
