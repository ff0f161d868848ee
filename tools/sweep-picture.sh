#!/usr/bin/env bash
# Makes the animated picture of a coefficient sweep in docs/: the program's
# own command line writes one frame for each value of the parabola's a, as
# View > Animate > a steps through them, and ImageMagick joins them into a
# looping GIF.
# Usage: tools/sweep-picture.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
# a from 0.1 up to 3, down to -3 and back, 0.3 a frame.
values=$(awk 'BEGIN {
  for (v = 1; v <= 30; v += 3) print v / 10
  for (v = 30; v >= -30; v -= 3) print v / 10
  for (v = -30; v <= 1; v += 3) print v / 10 }')
n=0
for a in $values; do
  QT_FONT_DPI=96 "$build/quillmark" --export "$(printf '%s/f-%03d.png' "$frames" "$n")" --plot Parabola \
    --coefficients "$a" --whole-window
  n=$((n + 1))
done
# The plot area, the coefficients and the equations; not the theory text.
/usr/bin/convert -delay 10 -loop 0 "$frames"/f-*.png -crop 621x345+0+0 +repage -layers Optimize \
  docs/animate-parabola.gif
echo "docs/animate-parabola.gif ($n frames)"
