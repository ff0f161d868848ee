#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the suite in a normal build,
# the Debian package installed and removed in a throwaway root, the suite
# again built with the address and undefined-behaviour sanitizers, and the
# fuzz targets for a bounded number of inputs.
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

# The Debian package, made from that build, installed, started and removed
# again in a throwaway Debian 12 root (which needs root or sudo).
bash scripts/package.sh build
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo -n); fi
if [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
  status=0
  "${as_root[@]}" bash scripts/package-test.sh build/quillmark_1.1.0_amd64.deb || status=$?
  # 77: the machine allows no throwaway root; the script said why.
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
else
  echo "package test: neither root nor password-less sudo; the package's install is not tested"
fi

bash scripts/build.sh build-asan -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

bash scripts/fuzz.sh 300000
