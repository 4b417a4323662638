#!/usr/bin/env bash
# The player in a real window on a private X display, driven with real pointer and key events:
# the window opens at 960 x 640 with the title "Tovarin", the game reaches the main menu, a click
# on the play button opens the level map, a click on the first level button starts level 1, the
# Escape key opens the exit panel, and SIGTERM (as a desktop's close) ends the game cleanly. The
# run is recorded, and its replay, without a window and in one, gives the same trace.
# Without Xvfb or xdotool it is skipped with a message (exit status 77).
# Usage: window_play.sh TOVARIN WINDOW_PROBE
set -uo pipefail
tovarin=$1
probe=$2

source "$(dirname "$0")/x_display.sh"
require_x_tools

work=$(mktemp -d /tmp/tovarin-window-XXXXXX)
finish() {
  [ $failed -ne 0 ] && { echo "--- game log"; cat "$work/log"; echo "--- trace (last 40 lines)"; tail -40 "$work/trace"; exit 1; }
  echo "window test passed"
  exit 0
}

start_private_display

SDL_AUDIODRIVER=dummy "$tovarin" --trace --data-dir "$work/data" --seconds 300 --record "$work/run.replay" \
  >"$work/trace" 2>"$work/log" &
game_pid=$!

find_game_window || { fail "no window titled Tovarin appeared"; finish; }
[ "$WIDTH" = 960 ] && [ "$HEIGHT" = 640 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 960x640"
wait_in "$work/trace" ' scene MainMenu$' 30 || { fail "the main menu did not come"; finish; }

# A design point (y up) as a click at the matching window position (y down), through the stretch.
click_design() {
  local x y
  x=$(awk -v v="$1" -v w="$WIDTH" 'BEGIN { printf "%d", v * w / 960 }')
  y=$(awk -v v="$2" -v h="$HEIGHT" 'BEGIN { printf "%d", (640 - v) * h / 640 }')
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
# Clicks the point once a second until the trace matches the pattern.
click_until() {
  local x=$1 y=$2 pattern=$3 tries=$4
  for _ in $(seq "$tries"); do
    click_design "$x" "$y"
    wait_in "$work/trace" "$pattern" 1 && return 0
  done
  return 1
}

positions=$("$probe" 2>/dev/null)
read -r _ play_x play_y <<<"$(grep '^playBtn ' <<<"$positions")"
read -r _ level_x level_y <<<"$(grep '^Button_1 ' <<<"$positions")"
if [ "$play_x" = none ] || [ -z "$play_x" ]; then
  fail "the window probe found no visible playBtn on the main menu"
elif ! click_until "$play_x" "$play_y" ' scene GamePlaySceneSelection$' 15; then
  fail "clicking the play button at design ($play_x, $play_y) did not open the level map"
elif [ "$level_x" = none ] || [ -z "$level_x" ]; then
  fail "the window probe found no visible Button_1 on the level map"
else
  sleep 3.5  # the map arms its level buttons after 3 s
  if ! click_until "$level_x" "$level_y" ' scene GamePlaySceneCollection$' 15; then
    fail "clicking Button_1 at design ($level_x, $level_y) did not start level 1"
  else
    # Past the level's first seconds (the interstitial card and the exit panel's closed gate).
    sleep 5
    xdotool mousemove --window "$window" 10 10 key Escape
    wait_in "$work/trace" ' anim .* exitIn$' 5 || fail "Escape did not open the exit panel (no exitIn animation)"
  fi
fi

# A desktop's close: SDL turns SIGTERM into a quit; the game ends with status 0 and keeps its settings.
kill -TERM "$game_pid"
status=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  fail "the game did not end within 10 s of being closed"
else
  wait "$game_pid"; status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "closing the game ended it with status $status"
  [ -f "$work/data/settings.json" ] || fail "no settings.json in --data-dir after the run"
fi
if [ ! -s "$work/run.replay" ]; then
  fail "--record wrote no replay file"
elif ! "$tovarin" --headless --replay "$work/run.replay" --trace >"$work/replayed" 2>"$work/replay.log"; then
  fail "the recorded run did not replay: $(tail -3 "$work/replay.log")"
elif ! cmp -s "$work/trace" "$work/replayed"; then
  fail "the replay's trace differs from the window's: $(diff "$work/trace" "$work/replayed" | head -5)"
elif ! SDL_AUDIODRIVER=dummy "$tovarin" --replay "$work/run.replay" --trace >"$work/replayed-window" 2>>"$work/replay.log"; then
  fail "the recorded run did not replay in a window: $(tail -3 "$work/replay.log")"
elif ! cmp -s "$work/trace" "$work/replayed-window"; then
  fail "the window replay's trace differs: $(diff "$work/trace" "$work/replayed-window" | head -5)"
fi
grep -q "cannot play" "$work/log" && fail "a sound could not be played: $(grep 'cannot play' "$work/log" | head -3)"
finish
