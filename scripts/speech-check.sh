#!/usr/bin/env bash
# Hears the whole program through the screen reader Orca: starts a private
# desktop (Xvfb, a session bus, the accessibility bus, openbox), the program
# and Orca with no speech server, drives every row of the speech table with
# real key events and checks Orca's speech log. About 40 seconds.
# Usage: scripts/speech-check.sh [BUILD_DIR] [--keep] [--verbose]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build=$1; shift; fi
[ -x "$build/quillmark" ] || bash scripts/build.sh "$build"
exec /usr/bin/python3 tests/speech/orca_table.py "$build/quillmark" "$@"
