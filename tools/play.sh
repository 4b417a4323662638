#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise headless.
# Any options are passed to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
game=build/release/desktop/tovarin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
out=${TOVARIN_OUT:-build/headless-run}
mkdir -p "$out"
echo "No display found: playing every level headless instead; screenshots and a contact sheet go to $out"
exec "$game" --headless --autoplay all --trace --screenshot-dir "$out" --screenshot-every 5 \
  --contact-sheet "$out/contact-sheet.png" --data-dir "$out/data" "$@"
