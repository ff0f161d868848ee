#!/usr/bin/env bash
# Renders the program's icon, desktop/icons/quillmark.svg, to the PNG sizes
# that are committed beside it (the window's icon and the installed hicolor
# icons). Run after changing the SVG; test_desktop_files checks they agree.
set -euo pipefail
cd "$(dirname "$0")/../desktop/icons"
for size in 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" quillmark.svg --output "quillmark-$size.png"
done
