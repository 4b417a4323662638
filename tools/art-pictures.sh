#!/usr/bin/env bash
# Installs the picture set the art build draws things from (Twemoji's SVGs, pinned in
# tools/artgen/package.json) into build/art-pictures, with npm. Done once: later builds, offline
# too, find it there. Prints the SVG folder.
# Usage: tools/art-pictures.sh [--quiet]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/art-pictures
folder=$root/node_modules/@twemoji/svg
want=$(sed -n 's/.*"@twemoji\/svg": "\(.*\)".*/\1/p' tools/artgen/package.json)
have=$(sed -n 's/.*"version": "\(.*\)".*/\1/p' "$folder/package.json" 2>/dev/null || true)
if [ "$have" != "$want" ] || [ ! -f "$folder/1f9c2.svg" ]; then
  if ! command -v npm >/dev/null; then
    echo "art-pictures: npm is missing; install it with: bash tools/install-packages.sh build" >&2
    exit 1
  fi
  [ "${1:-}" = --quiet ] || echo "art-pictures: installing @twemoji/svg $want into $root" >&2
  mkdir -p "$root"
  cp tools/artgen/package.json "$root/package.json"
  if ! (cd "$root" && npm install --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null); then
    echo "art-pictures: npm could not install @twemoji/svg $want (no network?)" >&2
    exit 1
  fi
  if [ ! -f "$folder/1f9c2.svg" ]; then
    echo "art-pictures: $folder holds no SVGs after installing" >&2
    exit 1
  fi
fi
echo "$folder"
