#!/usr/bin/env bash
# Long monkey runs under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer: INPUTS
# random inputs (default 1000000) for each seed (default 1 2 3). A failing seed leaves its inputs
# in build/monkey/seed-S.replay; see docs/testing.md for playing it again.
# Usage: tools/monkey.sh [INPUTS] [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
inputs=${1:-1000000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1 2 3)
bash tools/install-packages.sh test
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVARIN_WERROR=ON -DTOVARIN_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$(nproc)" --target tovarin_runner
mkdir -p build/monkey
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
failed=()
for seed in "${seeds[@]}"; do
  file="build/monkey/seed-$seed.replay"
  rm -f "$file"
  echo "== monkey: $inputs inputs, seed $seed"
  if build/asan/desktop/tovarin --headless --monkey "$inputs" --seed "$seed" --promotion-url http://127.0.0.1:9 \
      2>"build/monkey/seed-$seed.log" >/dev/null; then
    grep '^tovarin: monkey' "build/monkey/seed-$seed.log"
  else
    failed+=("$seed")
    grep -E '^tovarin: monkey|ERROR|SUMMARY|runtime error' "build/monkey/seed-$seed.log" | head -5
    [ -f "tovarin-monkey-$seed.replay" ] && mv "tovarin-monkey-$seed.replay" "$file" && echo "inputs: $file"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "monkey: failed seeds: ${failed[*]}"
  exit 1
fi
echo "monkey: ${#seeds[@]} seeds, no fault found"
