#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs each for SECONDS (default 60) from its seed corpus (tests/fuzz/corpus/TARGET) with
# its dictionary (tests/fuzz/dict/TARGET.dict). What a run learns goes to build/fuzz/corpus;
# a failing input is kept as build/fuzz/crashes/TARGET-*, and
#   build/fuzz/tests/fuzz/TARGET_fuzz FILE
# shows the failure again. Exit status 1 when any target failed.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed (Debian packages clang and libclang-rt-dev; tools/install-packages.sh test)"
  exit 1
fi
jobs=$(nproc)
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVARIN_FUZZ=ON \
  -DTOVARIN_TESTS=OFF -DTOVARIN_PLAYER=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    [ -x "build/fuzz/tests/fuzz/${name}_fuzz" ] && targets+=("$name")
  done
fi
mkdir -p build/fuzz/crashes
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
failed=()
for name in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  dict=()
  [ -f "tests/fuzz/dict/$name.dict" ] && dict=("-dict=tests/fuzz/dict/$name.dict")
  echo "== fuzz $name (${seconds} s)"
  if ! "build/fuzz/tests/fuzz/${name}_fuzz" "$corpus" "tests/fuzz/corpus/$name" "${dict[@]}" \
      -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crashes/$name-" >"build/fuzz/$name.log" 2>&1; then
    failed+=("$name")
    echo "FAILED: $name (log: build/fuzz/$name.log)"
    grep -E "ERROR|invariant broken|runtime error|Test unit written" "build/fuzz/$name.log" | head -5
  else
    grep -E "stat::number_of_executed_units|stat::new_units_added" "build/fuzz/$name.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
