#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the player need, if any is missing.
# Usage: tools/install-packages.sh [build|test|play|web|package]
set -euo pipefail
purpose=${1:-test}

packages=(cmake ninja-build pkg-config g++ libjansson-dev libpng-dev libcurl4-openssl-dev
          python3 sox espeak-ng lame librsvg2-bin)
# The art's picture set comes from npm (tools/art-pictures.sh); any npm will do.
command -v npm >/dev/null || packages+=(npm)
case "$purpose" in
  test) packages+=(libgtest-dev openjdk-17-jdk-headless xvfb xdotool libsdl2-dev libsdl2-mixer-dev libasound2-dev
                   clang libclang-rt-dev
                   # The desktop package (cpack) and its checks.
                   dpkg-dev fakeroot lintian desktop-file-utils appstream
                   # The rasteriser built for 64-bit ARM and checked under qemu-user.
                   g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user) ;;
  play) packages+=(libsdl2-dev libsdl2-mixer-dev libasound2-dev xdg-utils xdg-user-dirs) ;;
  # The desktop package (tools/package.sh): cpack's Debian generator uses dpkg-shlibdeps.
  package) packages+=(libsdl2-dev libsdl2-mixer-dev libasound2-dev dpkg-dev) ;;
  # The browser build (emscripten; the libraries' sources come with apt-get source) and its test.
  web) packages+=(emscripten chromium xz-utils) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager may hold the lock (an unattended upgrade, a second build): wait for it
# rather than fail at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
if fuser /var/lib/dpkg/lock-frontend >/dev/null 2>&1; then
  echo "Another package manager holds the lock; waiting for it (up to 10 minutes)"
fi
$sudo apt-get "${lock_wait[@]}" update -qq
$sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
