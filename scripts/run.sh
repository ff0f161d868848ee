#!/usr/bin/env bash
# Sets everything up, builds the program alone (no tests or benchmarks, in a
# build folder of its own) and starts it. Once built, a second
# run only checks that nothing changed and starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
dir=build-run
if [ -f "$dir/build.ninja" ]; then
  # Ninja re-runs CMake itself when a CMakeLists.txt or a globbed folder
  # changed; its progress is shown only when the build fails.
  if ! log=$(cmake --build "$dir" --target quillmark 2>&1); then
    printf '%s\n' "$log" >&2
    exit 1
  fi
else
  bash scripts/build.sh "$dir" -DQUILLMARK_TESTS=OFF -DQUILLMARK_BENCH=OFF
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  bash scripts/setup.sh screen
  # What a desktop session would provide; Qt warns without it.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  fi
  echo "No display: starting Quillmark on a virtual screen (Xvfb); press Ctrl+C here to stop it." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" "./$dir/quillmark" "$@"
fi
exec "./$dir/quillmark" "$@"
