#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, tovarin.js, .wasm, .data) and
# serves it on 127.0.0.1 (see docs/web.md).
# Usage: tools/web.sh [--no-serve] [--port N] [--native BUILD_DIR]
#   --native: a native build folder to take the generated art and sounds from (default
#   build/release, built here when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1 port=8080 native=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --port) port=$2; shift ;;
    --native) native=$2; shift ;;
    *) echo "usage: tools/web.sh [--no-serve] [--port N] [--native BUILD_DIR]" >&2; exit 2 ;;
  esac
  shift
done
bash tools/install-packages.sh web
# Debian's emscripten finds its JavaScript modules there only.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# The art and sounds are made by native tools; the browser build packs them.
if [ ! -d "$native/generated-assets" ] || [ "$native" = build/release ]; then
  if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
  fi
  cmake --build "$native" -j "$jobs" --target generated_assets
fi

bash tools/web-deps.sh
emcmake cmake -S web -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEB_DEPS="$PWD/build/web-deps/prefix" -DWEB_GENERATED_ASSETS="$PWD/$native/generated-assets" >/dev/null
cmake --build build/web-cmake -j "$jobs"
mkdir -p build/web
cp build/web-cmake/index.html build/web-cmake/tovarin.js build/web-cmake/tovarin.wasm build/web-cmake/tovarin.data build/web/
echo "web: built build/web/ (index.html, tovarin.js, tovarin.wasm, tovarin.data)"
[ "$serve" = 1 ] || exit 0
echo "web: serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
