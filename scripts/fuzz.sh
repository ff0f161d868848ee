#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and
# undefined-behaviour sanitizers, and runs each for a bounded number of inputs.
# Usage: scripts/fuzz.sh [runs]   (default 200000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}
out=build-fuzz
mkdir -p "$out"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
  fuzz/numbers_fuzz.cpp src/core/Numbers.cpp -o "$out/numbers_fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/numbers/* "$work/"
"$out/numbers_fuzz" -runs="$runs" -max_len=512 -seed=1 -artifact_prefix="$out/" "$work" 2>"$out/numbers_fuzz.log" || {
  tail -n 40 "$out/numbers_fuzz.log"
  echo "0 passed, 1 failed"
  exit 1
}
grep -E '^#[0-9]+ *DONE' "$out/numbers_fuzz.log" || tail -n 3 "$out/numbers_fuzz.log"
echo "fuzz: numbers_fuzz ran $runs inputs"
