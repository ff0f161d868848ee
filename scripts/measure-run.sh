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
    if XAUTHORITY=${auth:-${XAUTHORITY:-}} DISPLAY=$display xwininfo -root -tree 2>/dev/null |
       awk '/"Quillmark/ { print $1 }' |
       while read -r w; do
         if XAUTHORITY=${auth:-${XAUTHORITY:-}} DISPLAY=$display xwininfo -id "$w" | grep -q IsViewable; then
           echo "$w"
           break
         fi
       done | grep -q .; then
      elapsed=$(echo "$(date +%s.%N) - $started" | bc)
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

Xvfb :73 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -S /tmp/.X11-unix/X73 ] && break; sleep 0.05; done

if [ "${QUILLMARK_FRESH:-0}" = 1 ]; then
  rm -rf build-run
  echo "first run (configure + build + window): $(time_to_window display :73) s"
fi
# xvfb-run picks the first free display from 99 on.
free=99
while [ -e /tmp/.X11-unix/X$free ] || [ -e /tmp/.X$free-lock ]; do free=$((free + 1)); done
for mode in display virtual; do
  times=()
  for _ in $(seq "$runs"); do
    if [ "$mode" = display ]; then times+=("$(time_to_window display :73)"); else times+=("$(time_to_window virtual :$free)"); fi
  done
  echo "later run, $mode: ${times[*]} s (median $(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"))"
done
