#!/usr/bin/env bash
# Makes the animated picture of a coefficient sweep in docs/: the program's
# own snapshot tool writes the frames of View > Animate > a for the
# parabola, ImageMagick joins them into a looping GIF.
# Usage: tools/sweep-picture.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
# a from 0.1 up to 3, down to -3 and back: 1180 steps, a frame every 30.
QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 "$build/quillmark_snapshot" --sweep=30,41 "$frames/f.png" \
  "Function/Conic/Parabola" "View/Animate/a"
# The plot area, the coefficients and the equations; not the theory text.
/usr/bin/convert -delay 10 -loop 0 "$frames"/f-*.png -crop 621x345+0+0 +repage -layers Optimize \
  docs/animate-parabola.gif
echo "docs/animate-parabola.gif"
