#!/usr/bin/env bash
# The browser build's test: builds build/web/, then plays it in headless Chromium against the
# headless runner of a native build (default build/test) (see docs/web.md).
# Usage: tools/web-test.sh [NATIVE_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/test}
bash tools/web.sh --no-serve --native "$native"
cmake --build "$native" --target tovarin_runner tovarin_walkthrough >/dev/null

# playwright-core drives Debian's chromium; it is kept under build/.
tools=build/web-tools
if [ ! -f "$tools/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$tools"
  cp web/test/package.json "$tools/package.json"
  (cd "$tools" && npm install --no-audit --no-fund --loglevel=error)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The reference frame and trace; no promotion server (its failures are only log lines, kept for a failure).
if ! "$native/desktop/tovarin" --headless --seconds 9 --trace --screenshot-dir "$work/shot" --screenshot-every 9 \
     --data-dir "$work/data" --promotion-url http://127.0.0.1:9/ >"$work/trace.txt" 2>"$work/runner.log"; then
  cat "$work/runner.log"
  exit 1
fi
"$native/desktop/tovarin-walkthrough" 1 > "$work/01_collection.json"
echo "== browser test (headless Chromium)"
# Screenshots of the phone upright, the phone sideways, the tablet and the grown-up check are kept for a look.
NODE_PATH=$PWD/$tools/node_modules timeout 900 node web/test/page_test.cjs \
  "$PWD/build/web" "$work/shot/frame-0009.000.png" "$work/trace.txt" "$work/01_collection.json" "$PWD/build/web-screens"
echo "web: screenshots in build/web-screens/ (phone-upright, phone-sideways, tablet, grown-up-check)"
