#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the suite built with the
# address and undefined-behaviour sanitizers, the tests that cannot run whole
# under them in a plain build, the Debian package of that build installed and
# removed in a throwaway root, and the fuzz targets for a bounded number of
# inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Where the time goes: each step's seconds, and all of them at the end.
phase_started=$SECONDS
phases=()
phase() {
  phases+=("$(printf '%4d s  %s' $((SECONDS - phase_started)) "$1")")
  echo "test.sh: $1 took $((SECONDS - phase_started)) s"
  phase_started=$SECONDS
}
queue_dir=
package_test=
finish() {
  # A package test still running beside a build that failed is let finish:
  # it cleans up after itself.
  [ -z "$package_test" ] || wait "$package_test" 2>/dev/null || true
  [ -z "$queue_dir" ] || bash scripts/print-queue.sh stop "$queue_dir"
  [ ${#phases[@]} -eq 0 ] || printf '%s\n' "test.sh: time by step:" "${phases[@]}"
}
trap finish EXIT

bash scripts/setup.sh test
phase "setup"

# The suite runs once, built with the address and undefined-behaviour
# sanitizers: it checks there all it would check in a plain build, and every
# memory fault and undefined behaviour on the way. The plain build makes the
# program that is packaged, the benchmarks (so that they keep building) and
# the few tests with parts that the sanitizers' own memory rules out.
bash scripts/build.sh build -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -- quillmark quillmark_bench unsanitized_tests
phase "plain build"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" -L unsanitized
phase "plain tests"

# The Debian package, made from that build, installed, started and removed
# again in a throwaway Debian 12 root (which needs root or sudo). That is
# mostly unpacking and waiting for the mirror, so it runs beside the
# sanitizer build and is waited for before the sanitizer suite.
bash scripts/package.sh build
package_log=$(mktemp /tmp/quillmark-package-test.XXXXXX.log)
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo -n); fi
if [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
  "${as_root[@]}" bash scripts/package-test.sh build/quillmark_1.1.0_amd64.deb >"$package_log" 2>&1 &
  package_test=$!
else
  echo "package test: neither root nor password-less sudo; the package's install is not tested" >"$package_log"
  package_test=
fi

# Line tables are all a sanitizer's report needs (file and line of each
# frame), and a fifth less to compile than full debugging information. The
# tests are seventy programs to link: lld links each in a fifth of the time.
bash scripts/build.sh build-asan -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
phase "sanitizer build, the package test beside it"
status=0
[ -z "$package_test" ] || wait "$package_test" || status=$?
package_test=
cat "$package_log"
rm -f "$package_log"
# 77: the machine allows no throwaway root; the script said why.
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
phase "the rest of the package test"

# Printing goes through a real queue where one can be run (as root or with
# sudo); elsewhere the printing test skips that part.
queue_dir=$(mktemp -d /tmp/quillmark-print.XXXXXX)
if queue_env=$(bash scripts/print-queue.sh start "$queue_dir"); then
  eval "$queue_env"
else
  rmdir "$queue_dir" 2>/dev/null || true
  queue_dir=
fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
phase "suite, with the sanitizers"

bash scripts/fuzz.sh 300000
phase "fuzz"
