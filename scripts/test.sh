#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh build
# Printing goes through a real queue where one can be run (as root or with
# sudo); elsewhere the printing test skips that part.
queue_dir=$(mktemp -d /tmp/quillmark-print.XXXXXX)
if queue_env=$(bash scripts/print-queue.sh start "$queue_dir"); then
  eval "$queue_env"
  trap 'bash scripts/print-queue.sh stop "$queue_dir"' EXIT
else
  rmdir "$queue_dir" 2>/dev/null || true
fi
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
