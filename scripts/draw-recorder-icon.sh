#!/usr/bin/env bash
# Draws hawkrec's window icon (recorder/window/hawkrec.png): four tally strokes on a blue tile,
# crossed by a rising arrow. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../recorder/window"
convert -size 64x64 xc:none \
  -fill '#1f4e9c' -stroke '#0d2a5e' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -stroke white -strokewidth 5 \
  -draw 'line 15,14 15,50' -draw 'line 25,14 25,50' -draw 'line 35,14 35,50' -draw 'line 45,14 45,50' \
  -stroke '#f2b705' -strokewidth 5 -draw 'line 8,46 50,25' \
  -fill '#f2b705' -stroke none -draw 'polygon 60,19 52,31 45,17' \
  -strip hawkrec.png
