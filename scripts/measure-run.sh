#!/usr/bin/env bash
# Measures what scripts/run.sh costs a user: the first run (configure and
# build of the program alone in build-run, then the window) and later runs
# (nothing to rebuild), each timed from the command to the program's window
# being mapped on a screen, with a display and without one (run.sh then
# starts the program on a virtual screen of its own).
# Usage: scripts/measure-run.sh [runs]   (later runs timed; default 5)
#   QUILLMARK_FRESH=1 removes build-run first to time the first run too.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bash scripts/setup.sh test >/dev/null

# Starts run.sh with the given environment and prints the seconds until a
# Quillmark window is mapped on display $2, then ends that run.
time_to_window() {
  local mode=$1 display=$2 started pid elapsed= auth=
  started=$(date +%s.%N)
  if [ "$mode" = display ]; then
    DISPLAY=$display bash scripts/run.sh >/dev/null 2>&1 &
  else
    env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh >/dev/null 2>&1 &
  fi
  pid=$!
  for _ in $(seq 3000); do
    # xvfb-run's server admits only holders of its cookie.
    auth=$(pgrep -a -f "Xvfb $display " | grep -o -- '-auth [^ ]*' | cut -d' ' -f2 || true)
    if XAUTHORITY=${auth:-${XAUTHORITY:-}} DISPLAY=$display xdotool search --onlyvisible --name '^Quillmark' \
       >/dev/null 2>&1; then
      elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
      break
    fi
    sleep 0.02
  done
  # The program ends as when its window is closed; xvfb-run then ends its
  # server and run.sh returns.
  XAUTHORITY=${auth:-${XAUTHORITY:-}} DISPLAY=$display xdotool search --name '^Quillmark' getwindowpid %@ 2>/dev/null |
    sort -u | while read -r program; do kill "$program"; done || true
  wait "$pid" 2>/dev/null || true
  echo "${elapsed:-timeout}"
}

# A screen of our own for the runs with a display, on the first free number.
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$numbers"' EXIT
for _ in $(seq 100); do [ -s "$numbers" ] && break; sleep 0.05; done
screen=:$(head -n 1 "$numbers")

if [ "${QUILLMARK_FRESH:-0}" = 1 ]; then
  rm -rf build-run
  echo "first run (configure + build + window): $(time_to_window display "$screen") s"
fi
# xvfb-run picks the first free display from 99 on.
free=99
while [ -e /tmp/.X11-unix/X$free ] || [ -e /tmp/.X$free-lock ]; do free=$((free + 1)); done
for mode in display virtual; do
  times=()
  for _ in $(seq "$runs"); do
    if [ "$mode" = display ]; then times+=("$(time_to_window display "$screen")"); else times+=("$(time_to_window virtual :$free)"); fi
  done
  echo "later run, $mode: ${times[*]} s (median $(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"))"
done
