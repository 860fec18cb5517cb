#!/usr/bin/env bash
# Draws the programs' icons with ImageMagick, each on a 64-unit grid scaled to 256 pixels and
# reduced to the sizes of the hicolor theme (dist/icons/<size>x<size>/<icon>.png):
#   org.tallyhawk.hawkrec   four tally strokes on a blue tile, crossed by a rising arrow
#   org.tallyhawk.hawkdesk  three ranked bars on a green tile, under a crosshair
# hawkrec's window icon is the 64-pixel one on Linux; Windows takes the .ico of them all.
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
sizes="16 24 32 48 64 128 256"

draw() {
  local name=$1
  shift
  local work
  work=$(mktemp --suffix=.png)
  convert -size 256x256 xc:none -affine 4,0,0,4,0,0 "$@" -strip "$work"
  for size in $sizes; do
    mkdir -p "${size}x$size"
    convert "$work" -resize "${size}x$size" -strip "${size}x$size/$name.png"
  done
  rm -f "$work"
}

draw org.tallyhawk.hawkrec \
  -fill '#1f4e9c' -stroke '#0d2a5e' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -stroke white -strokewidth 5 \
  -draw 'line 15,14 15,50' -draw 'line 25,14 25,50' -draw 'line 35,14 35,50' -draw 'line 45,14 45,50' \
  -stroke '#f2b705' -strokewidth 5 -draw 'line 8,46 50,25' \
  -fill '#f2b705' -stroke none -draw 'polygon 60,19 52,31 45,17'

draw org.tallyhawk.hawkdesk \
  -fill '#2f4d26' -stroke '#142410' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -fill '#e8e2c8' -stroke none \
  -draw 'rectangle 11,12 51,20' -draw 'rectangle 11,27 42,35' -draw 'rectangle 11,42 31,50' \
  -fill none -stroke '#9fd36a' -strokewidth 3 -draw 'circle 44,44 44,35' \
  -strokewidth 2.5 -draw 'line 44,30 44,38' -draw 'line 44,50 44,58' \
  -draw 'line 30,44 38,44' -draw 'line 50,44 58,44'

# The Windows program icons: the sizes of the task bar, the title bar and Explorer in one file
# (ImageMagick stores the small ones as bitmaps, which every Windows reads).
windows_icon() {
  convert 16x16/$1.png 24x24/$1.png 32x32/$1.png 48x48/$1.png 256x256/$1.png "$1.ico"
}
windows_icon org.tallyhawk.hawkrec
windows_icon org.tallyhawk.hawkdesk
