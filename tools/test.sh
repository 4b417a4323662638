#!/usr/bin/env bash
# Builds and runs every test: once with warnings as errors, once more under AddressSanitizer
# and UndefinedBehaviorSanitizer (the monkey and the record-and-replay round trip among them);
# then each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh test

jobs=$(nproc)
status=0
for variant in test asan; do
  flags=(-DCMAKE_BUILD_TYPE=Debug -DTOVARIN_WERROR=ON)
  [ "$variant" = asan ] && flags+=(-DTOVARIN_SANITIZE=ON)
  cmake -S . -B "build/$variant" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "build/$variant" -j "$jobs"
  echo "== tests ($variant build)"
  if ! ctest --test-dir "build/$variant" --output-on-failure -j "$jobs" --timeout 900; then
    status=1
  fi
done
# The fuzz targets (clang and libFuzzer), each for a short bounded time; tools/fuzz.sh SECONDS
# runs them longer.
echo "== fuzz targets (10 s each)"
if ! bash tools/fuzz.sh 10; then
  status=1
fi
# The browser build in headless Chromium, against the plain build's runner.
if ! bash tools/web-test.sh build/test; then
  status=1
fi
exit $status
