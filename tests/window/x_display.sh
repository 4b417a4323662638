# Shared by the real-window tests (sourced): a private X display and the game's window on it,
# waiting on the game's output, and failures. The sourcing script sets `work` (its temporary
# folder) and keeps the game's process id in `game_pid`.

xvfb_pid=""
game_pid=""
# Ends the game, if it runs.
stop_game() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  game_pid=""
}
# However the script ends, the game and the display end and the folder goes.
cleanup() {
  stop_game
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap cleanup EXIT

# Marks the run failed and goes on.
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# Waits until FILE has a line matching the pattern (extended regex), for up to N seconds, while
# the game runs.
wait_in() {
  local file=$1 pattern=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -Eq "$pattern" "$file" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Skips the test (status 77) when Xvfb or xdotool is missing.
require_x_tools() {
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (Debian packages xvfb and xdotool; tools/install-packages.sh test)"
      exit 77
    fi
  done
}

# A display of its own: Xvfb picks a free number and writes it to fd 3. Sets DISPLAY.
start_private_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "SKIPPED: Xvfb did not start:"; cat "$work/xvfb.log"; exit 77
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  # Under the sanitizers the desktop's own libraries that SDL loads for a real display (X11
  # modules, D-Bus, GL drivers) leak a few bytes at exit, in modules unloaded by then so no
  # suppression can name them; the leak check of our code is done by window_tests (SDL's dummy
  # drivers) instead.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Waits up to 10 s for the window titled Tovarin; sets `window`, WIDTH and HEIGHT.
find_game_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Tovarin$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
}
