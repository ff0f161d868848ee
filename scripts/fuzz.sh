#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each for a bounded number of inputs.
# Usage: scripts/fuzz.sh [runs]   (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
clang++-14 "${flags[@]}" fuzz/numbers_fuzz.cpp src/core/Numbers.cpp -o "$out/numbers_fuzz"
clang++-14 "${flags[@]}" fuzz/expr_fuzz.cpp src/expr/*.cpp src/core/Numbers.cpp -o "$out/expr_fuzz"
# The lesson reader works on Qt's JSON: it links the toolkit's core, and reads a typed
# function through its parser.
qt_core=$(pkg-config --cflags --libs Qt6Core)
# shellcheck disable=SC2086
clang++-14 "${flags[@]}" -fPIC fuzz/lesson_fuzz.cpp src/lesson/Lesson.cpp src/model/Session.cpp src/files/Target.cpp src/expr/*.cpp \
  src/files/Names.cpp src/core/Numbers.cpp $qt_core -o "$out/lesson_fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, longest input, runs
run() {
  local name=$1 max_len=$2 count=$3
  mkdir -p "$work/$name"
  cp "fuzz/corpus/${name%_fuzz}"/* "$work/$name/"
  "$out/$name" -runs="$count" -max_len="$max_len" -seed=1 -artifact_prefix="$out/" "$work/$name" 2>"$out/$name.log" || {
    tail -n 40 "$out/$name.log"
    echo "0 passed, 1 failed"
    exit 1
  }
  grep -E '^#[0-9]+ *DONE' "$out/$name.log" || tail -n 3 "$out/$name.log"
  echo "fuzz: $name ran $count inputs"
}
run numbers_fuzz 512 "$runs"
# The typed functions are longer to check (sampling, key points): a tenth as
# many runs, up to the length the language allows and a little beyond.
run expr_fuzz 1100 $((runs / 10))
# A lesson is quick to refuse or read: longer inputs, half as many runs as
# the numbers (some seconds in all).
run lesson_fuzz 4096 $((runs / 2))
