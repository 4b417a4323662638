#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture in README.md: the headless runner's frame at 9 s of game
# time (the main menu), on a fresh data folder and with no promotion server, so that it shows what
# a first launch shows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" >/dev/null
work=$(mktemp -d /tmp/tovarin-screenshot-XXXXXX)
trap 'rm -rf "$work"' EXIT
build/release/desktop/tovarin --headless --seconds 9 --data-dir "$work/data" --promotion-url http://127.0.0.1:9 \
  --screenshot-dir "$work/shots" --screenshot-every 9
cp "$work/shots/frame-0009.000.png" docs/screenshot.png
echo "docs/screenshot.png: the frame at 9 s"
