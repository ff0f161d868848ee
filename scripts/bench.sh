#!/usr/bin/env bash
# Builds the program optimised and runs its benchmarks headless: every replot
# topic at three zooms, the grid, the longest theory text, start-up beside a
# bare Qt window, and the fresh-process memory and idle measurements; ends
# with the table of results against the targets.
# Usage: scripts/bench.sh [benchmark arguments...]
#   e.g. scripts/bench.sh --benchmark_filter=Replot/Sine --no-probes
# The full output is kept in build-bench/bench-results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
bash scripts/build.sh build-bench
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
  ./build-bench/bench/quillmark_bench --benchmark_color=false "$@" 2>&1 | tee build-bench/bench-results.txt
