#!/usr/bin/env python3
"""Lists the art manifests' boxes and buttons that carry a word and no picture.

A child who cannot read needs a picture on everything to find, tap or drag; what may stay a word
alone is a number the game is about (seats, keys, notes) or a grown-up's word (docs/art.md).
Usage: tools/art-words.py [--check] [MANIFEST_DIR]
  --check: exit 1 when a box carries a word that is neither a number nor a grown-up's word.
"""
import glob
import json
import os
import sys

# Words for grown-ups (and the game's own name), where a word alone is right.
GROWN_UP = {"Tovarin", "More fun", "Well done!", "Save", "Yes", "No", "OK", "New game!", "Privacy",
            "Read our privacy policy"}

args = [a for a in sys.argv[1:] if a != "--check"]
check = "--check" in sys.argv[1:]
folder = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")
count = 0
wrong = []
for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
    with open(path) as f:
        data = json.load(f)
    for entry in data["images"] if isinstance(data, dict) else data:
        label = entry.get("label", "").strip()
        if (entry.get("shape") in ("rounded", "panel", "button", "rect") and label
                and "picture" not in entry and "emoji" not in entry):
            count += 1
            line = f'{os.path.basename(path)}: {entry["file"]} ({entry["shape"]}): {label!r}'
            print(line)
            if not label.isdigit() and label not in GROWN_UP:
                wrong.append(line)
print(f"{count} boxes with a word and no picture")
if check and wrong:
    print("a word is the only cue on:\n  " + "\n  ".join(wrong), file=sys.stderr)
    sys.exit(1)
