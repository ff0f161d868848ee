#!/usr/bin/env bash
# The real-window monkey at length: the program as users run it, under a
# virtual X screen, sent a seeded random stream of real input events (see
# tests/monkey/monkey.py). Runs RUNS runs of ACTIONS actions each, seeds
# SEED, SEED+1, ...; prints each run's seed and figures; stops at the first
# failure, which prints its seed and how to replay it.
# Usage: scripts/monkey.sh [--asan] [--seed N] [--runs N] [--actions N]
#   --asan  drives the program built with the address and undefined-behaviour
#           sanitizers (build-asan) instead of the normal build
# Defaults: 4 runs of 5,000 actions (20,000 in all), seed from the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
seed=$(date +%s)
runs=4
actions=5000
while [ $# -gt 0 ]; do
  case "$1" in
    --asan) build=build-asan ;;
    --seed) seed=$2; shift ;;
    --runs) runs=$2; shift ;;
    --actions) actions=$2; shift ;;
    *) echo "usage: $0 [--asan] [--seed N] [--runs N] [--actions N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/setup.sh test
if [ "$build" = build-asan ]; then
  bash scripts/build.sh build-asan -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  bash scripts/build.sh build
fi
for ((run = 0; run < runs; run++)); do
  /usr/bin/python3 tests/monkey/monkey.py --program "$build/quillmark" --seed $((seed + run)) --actions "$actions"
done
