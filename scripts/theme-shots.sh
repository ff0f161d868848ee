#!/usr/bin/env bash
# The screenshots of docs/themes.md: the Parabolic Mirror at 200% in each
# theme, taken from the built program on a private X server (Xvfb) with
# settings of its own, chosen through the keyboard as a user does.
#   scripts/theme-shots.sh [BUILD_DIR] [DISPLAY_NUMBER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
number=${2:-71}
config=$(mktemp -d)
trap 'rm -rf "$config"; kill "$server" 2>/dev/null || true' EXIT
Xvfb ":$number" -screen 0 1600x1200x24 >/dev/null 2>&1 &
server=$!
export DISPLAY=":$number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

shot() { # theme, line width, file
  XDG_CONFIG_HOME="$config" "$build/quillmark" --theme "$1" --line-width "$2" --display-size 200 &
  local program=$!
  local window=
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name Quillmark 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  # Examples, Parabolic Mirror.
  xdotool key alt+e
  sleep 0.5
  xdotool key p
  sleep 1.5
  import -window "$window" "$3"
  kill "$program"
  wait "$program" 2>/dev/null || true
}

shot classic 1 docs/theme-classic.png
shot high-contrast 1 docs/theme-high-contrast.png
shot dark 1 docs/theme-dark.png
shot projector 1 docs/theme-projector.png
shot projector 3 docs/theme-projector-width-3.png
