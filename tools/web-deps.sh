#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libpng, jansson) for WebAssembly from
# Debian's source packages, into build/web-deps/prefix. Done once: a later run finds the stamp.
# emscripten's own library ports would need downloads this machine cannot make.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD/build/web-deps
prefix=$root/prefix
stamp=$prefix/.built-1
[ -f "$stamp" ] && exit 0
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/src" "$prefix/include" "$prefix/lib"

# A private source list for the system's own Debian mirror (its first entry, main archive
# only: a security update's source can be gone from the mirror), so nothing in /etc is changed.
uri="" suite="" key=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  uri=$(awk '/^URIs:/{print $2; exit}' "$f")
  suite=$(awk '/^Suites:/{print $2; exit}' "$f")
  key=$(awk '/^Signed-By:/{print $2; exit}' "$f")
  [ -n "$uri" ] && break
done
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  read -r uri suite < <(awk '$1=="deb" && $2 !~ /^\[/ {print $2, $3; exit}' /etc/apt/sources.list)
fi
if [ -z "$uri" ]; then
  echo "web-deps: no Debian mirror found in /etc/apt/sources.list(.d); cannot fetch the library sources" >&2
  exit 1
fi
option=""
[ -n "$key" ] && option="[signed-by=$key] "
echo "deb-src ${option}$uri $suite main" > "$root/apt/sources.list"
apt=(apt-get -q -o "Dir::Etc::SourceList=$root/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o Debug::NoLocking=1)
echo "web-deps: fetching the sources of zlib, libpng1.6 and jansson from $uri ($suite)"
"${apt[@]}" update >/dev/null
cd "$root/src"
"${apt[@]}" source --download-only zlib libpng1.6 jansson >/dev/null

unpack() {  # unpack NAME: the upstream tarball into src/NAME
  rm -rf "$1"
  mkdir "$1"
  tar -xf "$(ls "$1"_*.orig.tar.* | head -1)" -C "$1" --strip-components=1
}
flags=(-O2)

echo "web-deps: building zlib"
unpack zlib
(cd zlib
 objs=()
 for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
   emcc "${flags[@]}" -DHAVE_UNISTD_H -c "$c.c" -o "$c.o"
   objs+=("$c.o")
 done
 emar rcs "$prefix/lib/libz.a" "${objs[@]}"
 cp zlib.h zconf.h "$prefix/include/")

echo "web-deps: building libpng"
unpack libpng1.6
(cd libpng1.6
 cp scripts/pnglibconf.h.prebuilt pnglibconf.h
 objs=()
 for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do
   emcc "${flags[@]}" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -c "$c.c" -o "$c.o"
   objs+=("$c.o")
 done
 emar rcs "$prefix/lib/libpng.a" "${objs[@]}"
 cp png.h pngconf.h pnglibconf.h "$prefix/include/")

echo "web-deps: building jansson"
unpack jansson
(cd jansson
 emcmake cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF \
   -DJANSSON_WITHOUT_TESTS=ON -DJANSSON_BUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
 cmake --build build -j "$(nproc)" >/dev/null
 cmake --install build >/dev/null)
touch "$stamp"
echo "web-deps: done ($prefix)"
