#!/usr/bin/env bash
# An hour of class, at full length: the animation of a coefficient with Clear
# Before Plot off for 100,000 steps, the topic and the display size changed
# every 4,000 and a PNG exported every 2,500 (tests/test_soak.cpp, which the
# suite runs for 6,000 steps). Prints the figures: steps, topics reached,
# display sizes, pictures, the display list's largest size, resident memory
# after the warm-up and at the end.
# Usage: scripts/soak.sh [--asan] [STEPS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ "${1:-}" = --asan ]; then
  build=build-asan
  shift
fi
steps=${1:-100000}
bash scripts/setup.sh test
if [ "$build" = build-asan ]; then
  bash scripts/build.sh build-asan -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  bash scripts/build.sh build
fi
QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 LC_ALL=C.UTF-8 QUILLMARK_SOAK_STEPS="$steps" \
  "./$build/tests/test_soak"
