#!/bin/bash
# Runs the sound generator on small manifests in a scratch folder and checks what a build
# relies on: good entries become playable MP3s, bad ones are reported and left out without
# stopping the rest, a second run makes nothing, an edit remakes only its own sound, and a
# missing tool or a committed recording leaves the generated file absent.
# Usage: soundgen_check.sh PYTHON GENERATOR. Exit 77 (skipped) when the sound tools are missing.
set -u
generator=$2

for tool in sox soxi espeak-ng lame; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
# The interpreter itself, not a wrapper that needs PATH: one check below empties PATH.
python=$("$1" -c 'import sys; print(sys.executable)') || { echo "FAIL: no python at $1"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$scratch/manifests"
cat >"$scratch/manifests/a-good.json" <<'EOF'
{"sounds": [
  {"file": "sounds/hello.mp3", "kind": "voice", "text": "-v Hello there!"},
  {"file": "sounds/click.mp3", "kind": "effect", "recipe": "click"},
  {"file": "sounds/space in name.mp3", "kind": "effect", "synth": ["0.2", "sine", "440-880"],
   "effects": ["gain", "-6"]},
  {"file": "jingle.mp3", "kind": "jingle", "notes": "C5 E5 G5 C6:2", "say": "Yay!"},
  {"file": "sounds/loop.mp3", "kind": "music", "tempo": 120,
   "tracks": [{"wave": "bell", "notes": "C5 E5 G5 E5 F5 A5 G5 -"},
              {"wave": "bass", "gain": -6, "notes": "C3:4 G2:3 -"}]}
]}
EOF
cat >"$scratch/manifests/b-bad.json" <<'EOF'
{"sounds": [
  {"file": "../escaped.mp3", "kind": "effect", "recipe": "click"},
  {"file": "/tmp/absolute.mp3", "kind": "effect", "recipe": "click"},
  {"file": "sounds/unknown.mp3", "kind": "effect", "recipe": "no-such-recipe"},
  {"file": "sounds/badnote.mp3", "kind": "jingle", "notes": "C5 H9"},
  {"file": "sounds/notext.mp3", "kind": "voice"},
  {"file": "sounds/writes.mp3", "kind": "effect", "synth": ["0.1", "sine", "440"],
   "effects": ["noiseprof", "stolen"]},
  {"file": "sounds/click.mp3", "kind": "effect", "recipe": "pop"},
  {"file": "sounds/kindless.mp3"}
]}
EOF
echo '{"sounds": [ {"file": "broken.mp3", ' >"$scratch/manifests/broken.json"

out=$scratch/out
generate() {  # generate OUT [extra options...]: runs the generator, keeps its log in $log
  local target=$1
  shift
  log=$("$python" "$generator" --out "$target" "$@" "$scratch"/manifests/*.json 2>&1)
  local code=$?
  [ $code -eq 0 ] || fail "the generator exited with $code: $log"
}
good=("sounds/hello.mp3" "sounds/click.mp3" "sounds/space in name.mp3" "jingle.mp3" "sounds/loop.mp3")
seconds() {  # seconds MP3: its decoded length
  lame --quiet --decode "$1" "$scratch/decoded.wav" && soxi -D "$scratch/decoded.wav"
}
fingerprint() { (cd "$1" && find . -type f -name '*.mp3' -exec stat -c '%n %s %Y' {} + | sort); }

# First run: every good sound is a playable MP3; every bad entry is named once and left out.
generate "$out"
for name in "${good[@]}"; do
  [ -s "$out/$name" ] || { fail "\"$name\" was not made"; continue; }
  length=$(seconds "$out/$name") || { fail "\"$name\" does not decode"; continue; }
  awk -v l="$length" 'BEGIN { exit !(l > 0.02 && l < 30) }' || fail "\"$name\" lasts $length s"
done
loop=$(seconds "$out/sounds/loop.mp3")
awk -v l="$loop" 'BEGIN { exit !(l > 3.95 && l < 4.15) }' || fail "the 8-beat loop lasts $loop s, not 4"
[ "$(cd "$out" && find . -name '*.mp3' | wc -l)" -eq 5 ] || fail "more files than good entries: $(cd "$out" && find . -name '*.mp3')"
[ ! -e "$scratch/escaped.mp3" ] && [ ! -e /tmp/absolute.mp3 ] && [ ! -e "$out/stolen" ] \
  || fail "an entry wrote outside the output folder"
for problem in escaped.mp3 absolute.mp3 unknown.mp3 badnote.mp3 notext.mp3 writes.mp3 \
    "already made" kindless.mp3 broken.json; do
  grep -q -- "$problem" <<<"$log" || fail "no line about $problem in: $log"
done
grep -q "5 made" <<<"$log" || fail "expected 5 made: $log"

# Second run: nothing is made again, nothing is touched.
before=$(fingerprint "$out")
sleep 1
generate "$out"
grep -q "0 made, 5 up to date" <<<"$log" || fail "a second run made sounds again: $log"
[ "$before" = "$(fingerprint "$out")" ] || fail "a second run touched files"

# Editing one entry remakes that sound only; dropping one removes its file.
sed -i 's/Hello there!/Hello again!/' "$scratch/manifests/a-good.json"
sed -i '/"sounds\/space in name.mp3"/,/"effects"/d' "$scratch/manifests/a-good.json"
generate "$out"
grep -q "1 made, 3 up to date" <<<"$log" || fail "an edit should remake one sound: $log"
[ ! -e "$out/sounds/space in name.mp3" ] || fail "a sound no manifest names any more was kept"

# The same manifests make the same bytes.
generate "$scratch/again"
generate "$scratch/again"
for name in sounds/hello.mp3 sounds/click.mp3 jingle.mp3 sounds/loop.mp3; do
  cmp -s "$out/$name" "$scratch/again/$name" || fail "\"$name\" differs between two runs"
done

# A missing tool leaves only its sounds absent, with one line, and the run still succeeds.
mkdir -p "$scratch/bin"
for tool in sox soxi lame; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
PATH=$scratch/bin generate "$scratch/no-voice"
[ ! -e "$scratch/no-voice/sounds/hello.mp3" ] || fail "a voice was made without espeak-ng"
[ ! -e "$scratch/no-voice/jingle.mp3" ] || fail "a spoken jingle was made without espeak-ng"
[ -s "$scratch/no-voice/sounds/loop.mp3" ] || fail "the tune needs no espeak-ng but was not made"
[ "$(grep -c "espeak-ng not found" <<<"$log")" -eq 1 ] || fail "expected one line about espeak-ng: $log"

# A recording committed under the assets folder replaces the generated placeholder.
mkdir -p "$scratch/assets/sounds"
cp "$out/sounds/loop.mp3" "$scratch/assets/sounds/hello.mp3"
generate "$out" --committed "$scratch/assets"
[ ! -e "$out/sounds/hello.mp3" ] || fail "the generated copy of a committed sound was kept"
grep -q "1 from the assets folder" <<<"$log" || fail "the committed sound was not noticed: $log"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all sound generator checks passed"
