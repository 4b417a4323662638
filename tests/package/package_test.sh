#!/usr/bin/env bash
# The desktop package as a user gets it: cpack makes the .deb; it is unpacked with dpkg-deb -x
# into a fresh folder; the installed program plays headless there for a few seconds with its
# own assets (the log names the folders it reads them from, none in a build tree), writes only to
# the user's data folder, and opens its window player from the installed module; the menu entry
# and the metainfo pass desktop-file-validate and appstreamcli validate; lintian finds no error.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/install-packages.sh test)"
    exit 77
  fi
done
work=$(mktemp -d /tmp/tovarin-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

if ! (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"
  echo "FAILED: cpack made no package"
  exit 1
fi
deb=$(ls "$work"/out/tovarin_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAILED: no tovarin_*.deb"; exit 1; }
mv "$deb" "$work/" && deb=$work/$(basename "$deb")
rm -rf "$work/out"  # nothing of cpack's staging is left to lean on
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAILED: dpkg-deb -x"; exit 1; }

for file in usr/games/tovarin usr/lib/tovarin/libtovarin.so usr/share/tovarin/assets/scenes/mainMenu.csb \
            usr/share/tovarin/generated/mainMenu/play.png usr/share/applications/com.quorviks.Tovarin.desktop \
            usr/share/metainfo/com.quorviks.Tovarin.metainfo.xml \
            usr/share/icons/hicolor/512x512/apps/com.quorviks.Tovarin.png usr/share/doc/tovarin/copyright; do
  [ -e "$root/$file" ] || fail "the package has no /$file"
done
[ -n "$(find "$root/usr/share/tovarin/generated" -name '*.mp3' -print -quit)" ] || fail "the package has no generated sounds"

# The installed program on its own: a bare environment, an empty working folder, a fresh home.
home=$work/home run=$work/run
mkdir -p "$home" "$run"
touch "$work/before"
(cd "$run" && env -i HOME="$home" PATH=/usr/bin:/bin "$root/usr/games/tovarin" --headless --seconds 8 --verbose --trace \
   >"$work/trace" 2>"$work/log")
status=$?
[ $status -eq 0 ] || fail "the installed program ended with status $status: $(tail -5 "$work/log")"
grep -qx "assets: $root/usr/share/tovarin/assets" "$work/log" || fail "the program did not read its installed assets"
grep -qx "assets: $root/usr/share/tovarin/generated" "$work/log" || fail "the program did not read its installed generated assets"
others=$(grep '^assets: ' "$work/log" | grep -v "^assets: $root/")
[ -z "$others" ] || fail "the program read assets from outside the package: $others"
grep -q ' scene MainMenu$' "$work/trace" || fail "the installed program did not reach the main menu"
missing=$(grep ' missing ' "$work/trace" | head -3)
[ -z "$missing" ] || fail "the installed program lacks assets: $missing"
written=$(find "$work" -newer "$work/before" -type f ! -path "$home/.local/share/tovarin/*" \
            ! -path "$work/trace" ! -path "$work/log")
[ -z "$written" ] || fail "the program wrote outside the user's data folder: $written"
[ -f "$home/.local/share/tovarin/settings.json" ] || fail "no settings in the user's data folder"

# The window player is the installed module (SDL's dummy video: no display needed).
if [ -e "$root/usr/lib/tovarin/tovarin-window.so" ]; then
  if ! (cd "$run" && env -i HOME="$home" PATH=/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
          "$root/usr/games/tovarin" --seconds 2 >"$work/window.log" 2>&1); then
    fail "the installed window player did not run: $(tail -3 "$work/window.log")"
  fi
fi

desktop-file-validate "$root/usr/share/applications/com.quorviks.Tovarin.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.quorviks.Tovarin.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
lintian "$deb" >"$work/lintian.log" 2>&1
if grep -q '^E: ' "$work/lintian.log"; then
  fail "lintian found errors: $(grep '^E: ' "$work/lintian.log")"
fi
echo "--- lintian"; cat "$work/lintian.log"
[ $failed -eq 0 ] || exit 1
echo "package test passed ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
