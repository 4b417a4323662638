#!/usr/bin/env bash
# Frame-time and memory benchmark, run on request (never part of the tests): builds a Release
# build, plays every level headless with every frame drawn, once on one core, once with the
# default threads and once on one core beside a busy process; times headless autoplay with and
# without drawing, the window's start to its first frame (under Xvfb) and the browser build's
# frames (headless Chromium); then runs the renderer benchmark against SDL2's software renderer.
# docs/performance.md says how to read the figures.
# Usage: tools/benchmark.sh [CORE] [--no-web]   (CORE: the core the one-core runs use, default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
core=0 web=1
for argument in "$@"; do
  case "$argument" in
    --no-web) web=0 ;;
    *) core=$argument ;;
  esac
done
build=build/release-perf
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVARIN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
game=$build/desktop/tovarin
bench=$build/tools/render_benchmark/render_benchmark
data=$(mktemp -d /tmp/tovarin-benchmark-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$data"
}
trap cleanup EXIT

run() {
  "$@" --headless --autoplay all --frame-stats --data-dir "$data/$RANDOM" 2>/dev/null
}
now() { date +%s.%N; }

one_core=()
if command -v taskset >/dev/null; then
  one_core=(taskset -c "$core")
else
  echo "(taskset not found: the one-core runs use every core)"
fi

echo "== full autoplay, every frame drawn, one core (${one_core[*]:-no taskset})"
run "${one_core[@]}" "$game" --render-every-frame --render-threads 1
echo
echo "== full autoplay, every frame drawn, default threads"
run "$game" --render-every-frame
echo
echo "== full autoplay, every frame drawn, one core beside a busy process on the same core"
"${one_core[@]}" sh -c 'while :; do :; done' &
busy=$!
pids+=("$busy")
run "${one_core[@]}" "$game" --render-every-frame --render-threads 1 | tail -2
kill "$busy"
wait "$busy" 2>/dev/null || true
echo
echo "== headless autoplay speed, one core (game seconds: frames / 30)"
for mode in drawn undrawn; do
  extra=()
  [ "$mode" = drawn ] && extra=(--render-every-frame --render-threads 1)
  start=$(now)
  line=$(run "${one_core[@]}" "$game" "${extra[@]}" | tail -1)
  end=$(now)
  frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$line")
  awk -v mode="$mode" -v f="$frames" -v s="$start" -v e="$end" \
    'BEGIN { printf "autoplay-speed %s wall_s=%.2f game_s=%.1f times_real_time=%.0f\n", mode, e - s, f / 30, f / 30 / (e - s) }'
done
echo
echo "== window: start to first frame (Xvfb, five runs)"
if command -v Xvfb >/dev/null && [ -f "$build/desktop/tovarin-window.so" ]; then
  display=:$((90 + RANDOM % 400))
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=("$!")
  sleep 1
  times=()
  for i in 1 2 3 4 5; do
    start=$(date +%s%3N)
    shown=$(DISPLAY=$display "$game" --seconds 0.2 --frame-stats --data-dir "$data/w$i" 2>/dev/null |
            sed -n 's/.*first_frame_unix_ms=\([0-9]*\).*/\1/p')
    [ -n "$shown" ] && times+=($((shown - start)))
  done
  sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
  echo "window-first-frame ms=${sorted% } (median $(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p))"
else
  echo "(no Xvfb or no window player: skipped)"
fi
echo
echo "== browser: every frame drawn in headless Chromium, splash to level 4"
if [ "$web" = 1 ] && command -v emcc >/dev/null && command -v chromium >/dev/null; then
  bash tools/web.sh --no-serve --native "$build" >/dev/null
  tools=build/web-tools
  if [ ! -f "$tools/node_modules/playwright-core/package.json" ]; then
    mkdir -p "$tools"
    cp web/test/package.json "$tools/package.json"
    (cd "$tools" && npm install --no-audit --no-fund --loglevel=error)
  fi
  NODE_PATH=$PWD/$tools/node_modules timeout 900 node web/test/frame_times.cjs "$PWD/build/web" 4
else
  echo "(no emscripten or chromium, or --no-web: skipped; tools/install-packages.sh web installs them)"
fi
echo
echo "== renderer benchmark, one render thread, one core"
"${one_core[@]}" "$bench" 120 1
echo
echo "== renderer benchmark, default render threads"
"$bench" 120 0
echo
echo "== renderer on the game's own scenes against SDL2, one render thread, one core"
"${one_core[@]}" "$bench" scenes 1 2>/dev/null
