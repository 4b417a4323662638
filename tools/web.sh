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
rm -rf build/web
mkdir -p build/web/icons
cp build/web-cmake/index.html build/web-cmake/tovarin.js build/web-cmake/tovarin.wasm build/web-cmake/tovarin.data \
   web/manifest.webmanifest build/web/
cp "$native/generated-assets/icons/tovarin-192.png" "$native/generated-assets/icons/tovarin-512.png" build/web/icons/
# The service worker caches every file of the build under a version made of their contents.
python3 - build/web web/service-worker.js <<'PYTHON'
import hashlib, json, os, sys
folder, template = sys.argv[1], sys.argv[2]
files = sorted(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
               for root, _, names in os.walk(folder) for name in names)
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0")
    with open(os.path.join(folder, name), "rb") as f:
        digest.update(f.read())
text = open(template, encoding="utf-8").read()
text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8") as f:
    f.write(text)
PYTHON
echo "web: built build/web/ (index.html, tovarin.js, .wasm, .data, the manifest, its icons and the service worker)"
[ "$serve" = 1 ] || exit 0
echo "web: serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
