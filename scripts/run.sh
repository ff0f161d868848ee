#!/usr/bin/env bash
# Sets everything up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
bash scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual screen (Xvfb)." >&2
  bash scripts/setup.sh test
  exec xvfb-run -a -s "-screen 0 1024x768x24" ./build/quillmark
fi
exec ./build/quillmark
