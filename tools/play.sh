#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise headless with the
# levels playing themselves. Any options are passed to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
game=build/release/desktop/tovarin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$game" "$@" || status=$?
  # 3: the display is there but no window could open on it (told on the line above).
  [ "$status" -ne 3 ] && exit "$status"
  echo "No window could be opened on this display."
else
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so there is no window to play in."
fi
out=${TOVARIN_OUT:-build/headless-run}
mkdir -p "$out"
echo "Playing every level headless instead, the levels playing themselves."
echo "Screenshots, the contact sheet and the game's data go to $out/ (contact sheet: $out/contact-sheet.png)."
exec "$game" --headless --autoplay all --trace --screenshot-dir "$out" --screenshot-every 5 \
  --contact-sheet "$out/contact-sheet.png" --data-dir "$out/data" "$@"
