#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise headless with the
# levels playing themselves, and a short account of where to look. Any options are passed to the
# game (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh play
mkdir -p build/release
build_log=build/release/play-build.log
echo "Building the game (log: $build_log)..."
if ! { cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF &&
       cmake --build build/release -j "$(nproc)"; } >"$build_log" 2>&1; then
  tail -n 15 "$build_log"
  echo "The build failed; the whole log is in $build_log."
  exit 1
fi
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
rm -f "$out"/frame-*.png "$out/contact-sheet.png"
mkdir -p "$out"
echo "Playing every level headless instead, the levels playing themselves..."
status=0
"$game" --headless --autoplay all --trace --screenshot-dir "$out" --screenshot-every 5 \
  --contact-sheet "$out/contact-sheet.png" --data-dir "$out/data" "$@" >"$out/trace.txt" 2>"$out/log.txt" ||
  status=$?

played=$(sed -n 's/^[0-9.]* autoplay level \([0-9]*\) finished$/\1/p' "$out/trace.txt" | paste -sd, - | sed 's/,/, /g')
echo "Levels played to their end: ${played:-none}."
if grep -q ' autoplay GamePlaySceneSnapShot finished$' "$out/trace.txt"; then
  echo "Level 10's photo opened the photo scene."
fi
grep ' autoplay failed ' "$out/trace.txt" | head -n 3 | sed 's/^[0-9.]* autoplay /Autoplay /' || true
shots=$(find "$out" -maxdepth 1 -name 'frame-*.png' | wc -l)
[ -f "$out/contact-sheet.png" ] && echo "Contact sheet (every scene and level at a glance): $out/contact-sheet.png"
echo "Screenshots, one every 5 s of game time: $shots in $out/"
echo "What the game did, line by line: $out/trace.txt ($(wc -l <"$out/trace.txt") lines); its log: $out/log.txt"
echo "To play in a window, run 'bash tools/play.sh' in a desktop session (or: $game)."
exit "$status"
