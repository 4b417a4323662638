#!/usr/bin/env bash
# The runner records and replays: a monkey run and an autoplayed level replay to the same trace;
# a monkey that meets a missing asset fails with exit status 1 and writes a replay file that
# shows the fault again; a cut-short replay file is refused, naming its line; a replay leaves a
# data folder in use alone.
# Usage: record_and_replay.sh TOVARIN GENERATED_ASSET_DIR
set -uo pipefail
tovarin=$1
generated=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/tovarin-replay-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAILED: $*"; failed=1; }
offline=(--promotion-url http://127.0.0.1:9)

# A monkey run with relaunches, background, the interstitial card: recorded, replayed.
if ! "$tovarin" --headless --monkey 3000 --seed 5 "${offline[@]}" --record monkey.replay --trace >monkey.trace 2>monkey.log; then
  fail "the monkey failed: $(grep '^tovarin' monkey.log)"
elif ! grep -q ' relaunch$' monkey.replay || ! grep -q ' close-ad$' monkey.replay || ! grep -q ' background$' monkey.replay; then
  fail "the monkey run left no relaunch, close-ad or background in its file"
elif ! "$tovarin" --headless --replay monkey.replay --trace >replayed.trace 2>replay.log; then
  fail "the monkey's file did not replay: $(grep '^tovarin' replay.log)"
elif ! cmp -s monkey.trace replayed.trace; then
  fail "the replayed monkey run differs: $(diff monkey.trace replayed.trace | head -5)"
fi

# An autoplayed level: the same trace but the autoplay's own notes, which are not inputs.
if ! "$tovarin" --headless --autoplay 1 "${offline[@]}" --seed 9 --record level.replay --trace >level.trace 2>level.log; then
  fail "autoplay of level 1 failed: $(grep '^tovarin' level.log)"
else
  "$tovarin" --headless --replay level.replay --trace >level-replayed.trace 2>/dev/null
  grep -v ' autoplay ' level.trace >level-inputs.trace
  cmp -s level-inputs.trace level-replayed.trace || fail "the replayed level differs: $(diff level-inputs.trace level-replayed.trace | head -5)"
  grep -q '^seed 9$' level.replay || fail "the level's file does not hold its seed"
fi

# A missing sound: the monkey stops, names its file, and the file replays to the same fault.
mkdir assets
cp -rs "$generated/." assets/
rm assets/sounds/welcome.mp3
TOVARIN_ASSETS="$source_dir/assets:$work/assets" "$tovarin" --headless --monkey 500 --seed 2 "${offline[@]}" \
  --record fault.replay >/dev/null 2>fault.log
status=$?
if [ $status -ne 1 ]; then
  fail "a missing sound ended the monkey with status $status, not 1"
elif ! grep -q 'missing event: sound sounds/welcome.mp3' fault.log || ! grep -q 'fault.replay' fault.log; then
  fail "the monkey's report does not name the fault and its file: $(grep '^tovarin' fault.log)"
else
  TOVARIN_ASSETS="$source_dir/assets:$work/assets" "$tovarin" --headless --replay fault.replay --trace >fault.trace 2>/dev/null
  grep -q ' missing sound sounds/welcome.mp3$' fault.trace || fail "the fault's file does not show the missing sound again"
fi

# A file cut short is refused with its line.
head -n 20 monkey.replay >cut.replay
"$tovarin" --headless --replay cut.replay >/dev/null 2>cut.log
status=$?
[ $status -eq 2 ] || fail "a cut-short file ended the replay with status $status, not 2"
grep -q 'cut.replay: line 20: .*cut short' cut.log || fail "the cut-short file's error does not name line 20: $(cat cut.log)"

# A replay never writes over a data folder that holds something.
mkdir kept && echo '{"soundState": false}' >kept/settings.json
"$tovarin" --headless --replay monkey.replay --data-dir kept >/dev/null 2>kept.log
status=$?
[ $status -eq 2 ] || fail "a replay into a data folder in use ended with status $status, not 2"
grep -q '"soundState": false' kept/settings.json || fail "a replay changed the settings of a data folder in use"

[ $failed -eq 0 ] && echo "record and replay: all passed"
exit $failed
