#!/usr/bin/env python3
"""Lists the art manifests' boxes and buttons that carry a word and no picture.

A child who cannot read needs a picture on everything to find, tap or drag; what is left here
should be a number the game is about or a grown-up's word (docs/art.md).
Usage: tools/art-words.py [MANIFEST_DIR]
"""
import glob
import json
import os
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "art")
count = 0
for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
    with open(path) as f:
        data = json.load(f)
    for entry in data["images"] if isinstance(data, dict) else data:
        if (entry.get("shape") in ("rounded", "panel", "button", "rect") and entry.get("label", "").strip()
                and "picture" not in entry and "emoji" not in entry):
            count += 1
            print(f'{os.path.basename(path)}: {entry["file"]} ({entry["shape"]}): {entry["label"]!r}')
print(f"{count} boxes with a word and no picture")
