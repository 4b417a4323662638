#!/usr/bin/env bash
# The grown-up check in a real window on a private X display, clicked with xdotool: a click on
# "More fun" opens nothing until the check is passed; cancel and the back key return to the menu
# as it was; letting go of the circle early asks no sum; a wrong answer opens nothing; passing
# opens the store link once. With --no-grown-up-check the click opens it at once.
# Links go to a stand-in xdg-open that only writes them down.
# Usage: grown_up_check.sh TOVARIN WINDOW_PROBE
set -uo pipefail
tovarin=$1
probe=$2
store='https://play.google.com/store/search?q=pub:Quorvik&c=apps'

source "$(dirname "$0")/x_display.sh"
require_x_tools

work=$(mktemp -d /tmp/tovarin-check-XXXXXX)
give_up() {
  fail "$*"
  echo "--- game log"; cat "$work/log"; echo "--- trace (last 20 lines)"; tail -20 "$work/trace"
  exit 1
}

mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >> "$work/opened"
SCRIPT
chmod +x "$work/bin/xdg-open"

start_private_display

read -r _ more_x more_y <<<"$(grep '^moreFun ' <<<"$("$probe" 2>/dev/null)")"
if [ -z "$more_x" ] || [ "$more_x" = none ]; then
  echo "SKIPPED: the main menu has no visible moreFun"
  exit 77
fi

count() { grep -Ec "$2" "$1" 2>/dev/null || true; }
opened() { [ -f "$work/opened" ] && wc -l <"$work/opened" || echo 0; }

start_game() {  # start_game [OPTION...]
  : >"$work/trace"; : >"$work/log"; rm -f "$work/opened"
  PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy "$tovarin" --trace --data-dir "$work/data" --seconds 300 "$@" \
    >"$work/trace" 2>"$work/log" &
  game_pid=$!
  find_game_window || give_up "no window titled Tovarin appeared"
  wait_in "$work/trace" ' scene MainMenu$' 30 || give_up "the main menu did not come"
}
click_at() {  # window pixels
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
click_more_fun() {
  local x y links
  x=$(awk -v v="$more_x" -v w="$WIDTH" 'BEGIN { printf "%d", v * w / 960 }')
  y=$(awk -v v="$more_y" -v h="$HEIGHT" 'BEGIN { printf "%d", (640 - v) * h / 640 }')
  links=$(count "$work/trace" " link ")
  for _ in $(seq 15); do
    click_at "$x" "$y"
    sleep 0.8
    [ "$(count "$work/trace" " link ")" -gt "$links" ] && return 0
  done
  return 1
}
# The check's places from its log line: hold and cancel when shown, the answers with the sum.
shown_places() { grep 'grown-up check: shown' "$work/log" | tail -1 | sed -E 's/.*hold at ([0-9]+) ([0-9]+), cancel at ([0-9]+) ([0-9]+).*/\1 \2 \3 \4/'; }
hold_circle() {  # hold_circle SECONDS
  local hx hy _c
  read -r hx hy _c _c <<<"$(shown_places)"
  xdotool mousemove --window "$window" "$hx" "$hy" mousedown 1
  sleep "$1"
  xdotool mouseup 1
}
# "<value> <x> <y>" for each answer of the last sum, the right one first.
answers() {
  local line right places
  line=$(grep 'grown-up check: .* answers' "$work/log" | tail -1)
  right=$(sed -E 's/.*check: ([0-9]+) \+ ([0-9]+) = .*/\1 \2/' <<<"$line" | awk '{ print $1 + $2 }')
  places=$(grep -oE '[0-9]+ at [0-9]+ [0-9]+' <<<"$line")
  awk -v right="$right" '$1 == right { print $1, $3, $4 }' <<<"$places"
  awk -v right="$right" '$1 != right { print $1, $3, $4 }' <<<"$places"
}
checks_closed() { count "$work/log" "grown-up check: closed \\($1\\)"; }

start_game
# Once the menu takes taps (its title has come in), More fun asks for the store link: the check, nothing opened.
sleep 4
click_more_fun || give_up "a click on More fun asked for no link"
wait_in "$work/log" 'grown-up check: shown before opening' 3 || give_up "no grown-up check after More fun"
sleep 1
[ "$(opened)" -eq 0 ] || fail "a link opened before the check was passed: $(cat "$work/opened")"

# Cancel: the menu goes on as it was, nothing opened.
read -r _h _h cx cy <<<"$(shown_places)"
click_at "$cx" "$cy"
wait_in "$work/log" 'grown-up check: closed \(cancelled\)' 3 || fail "the cancel button did not close the check"
anims=$(count "$work/trace" " anim ")
sleep 1.5
[ "$(count "$work/trace" " anim ")" -gt "$anims" ] || fail "the menu did not go on after cancel"
grep -q ' scene GamePlaySceneSelection$' "$work/trace" && fail "a click on the check reached the game"

# Let go early: no sum; then the back key cancels, and the game's exit panel stays shut.
click_more_fun || give_up "More fun asked for no link the second time"
wait_in "$work/log" 'grown-up check: shown' 3
hold_circle 1
sleep 0.5
grep -q 'grown-up check: .* answers' "$work/log" && fail "the sum came after holding 1 s"
cancelled=$(checks_closed cancelled)
xdotool key --window "$window" Escape
sleep 1
[ "$(checks_closed cancelled)" -gt "$cancelled" ] || fail "Escape did not cancel the check"
grep -q ' anim .* exitIn$' "$work/trace" && fail "Escape over the check reached the game (its exit panel opened)"

# Held 3 s, a wrong answer: closed, nothing opened.
click_more_fun || give_up "More fun asked for no link the third time"
sleep 0.5
hold_circle 3.4
wait_in "$work/log" 'grown-up check: .* answers' 3 || give_up "no sum after holding the circle 3 s"
read -r _v wx wy <<<"$(answers | sed -n 2p)"
click_at "$wx" "$wy"
wait_in "$work/log" 'grown-up check: closed \(a wrong answer\)' 3 || fail "a wrong answer did not close the check"
sleep 1
[ "$(opened)" -eq 0 ] || fail "a wrong answer opened a link: $(cat "$work/opened")"

# Held 3 s, the right answer: the store link opens, once.
click_more_fun || give_up "More fun asked for no link the fourth time"
sleep 0.5
hold_circle 3.4
for _ in $(seq 30); do [ "$(grep -c 'answers' "$work/log")" -ge 2 ] && break; sleep 0.1; done
read -r _v rx ry <<<"$(answers | sed -n 1p)"
click_at "$rx" "$ry"
wait_in "$work/log" 'grown-up check: closed \(passed\)' 3 || fail "the right answer did not pass the check"
sleep 1.5
[ "$(opened)" -eq 1 ] && [ "$(cat "$work/opened")" = "$store" ] ||
  fail "passing did not open the store link once: $(cat "$work/opened" 2>/dev/null)"
stop_game

# Turned off: More fun opens the link at once.
start_game --no-grown-up-check
sleep 4
click_more_fun || give_up "with --no-grown-up-check, More fun asked for no link"
sleep 1.5
[ "$(opened)" -ge 1 ] && [ "$(head -1 "$work/opened")" = "$store" ] || fail "with --no-grown-up-check the link did not open"
grep -q 'grown-up check: shown' "$work/log" && fail "with --no-grown-up-check a check was shown"
stop_game

[ $failed -ne 0 ] && { echo "--- game log"; cat "$work/log"; exit 1; }
echo "grown-up check test passed"
