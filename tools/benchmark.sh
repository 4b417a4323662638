#!/usr/bin/env bash
# Frame-time and memory benchmark, run on request (never part of the tests): builds a Release
# build, plays every level headless with every frame drawn, once on one core and once with the
# default threads, then runs the renderer benchmark against SDL2's software renderer on the
# same scene. docs/performance.md says how to read the figures.
# Usage: tools/benchmark.sh [CORE]   (CORE: the core the one-core run is pinned to, default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
core=${1:-0}
build=build/release-perf
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
game=$build/desktop/tovarin
bench=$build/tools/render_benchmark/render_benchmark
data=$(mktemp -d /tmp/tovarin-benchmark-XXXXXX)
trap 'rm -rf "$data"' EXIT

run() {
  "$@" --headless --autoplay all --render-every-frame --frame-stats --data-dir "$data/$RANDOM" 2>/dev/null
}

one_core=()
if command -v taskset >/dev/null; then
  one_core=(taskset -c "$core")
else
  echo "(taskset not found: the one-core run uses every core)"
fi

echo "== full autoplay, every frame drawn, one core (${one_core[*]:-no taskset})"
run "${one_core[@]}" "$game" --render-threads 1
echo
echo "== full autoplay, every frame drawn, default threads"
run "$game"
echo
echo "== renderer benchmark, one render thread, one core"
"${one_core[@]}" "$bench" 120 1
echo
echo "== renderer benchmark, default render threads"
"$bench" 120 0
echo
echo "== renderer on the game's own scenes against SDL2, one render thread, one core"
"${one_core[@]}" "$bench" scenes 1 2>/dev/null
