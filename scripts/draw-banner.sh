#!/usr/bin/env bash
# Draws hawkdesk's banner picture (468 x 134 pixels, JPEG) with ImageMagick. The main window
# shows its top left 401 x 121 pixels, with the version badge over the area at 112,16.
set -euo pipefail
out=${1:-"$(dirname "$0")/../utilities/banner.jpg"}

convert -size 468x134 gradient:'#23301f'-'#0b0f0a' \
  -fill none -stroke '#3c5234' -strokewidth 1 \
  -draw 'line 0,33 468,33' -draw 'line 0,67 468,67' -draw 'line 0,101 468,101' \
  -draw 'line 117,0 117,134' -draw 'line 234,0 234,134' -draw 'line 351,0 351,134' \
  -stroke '#9fd36a' -strokewidth 2 \
  -draw 'circle 352,62 352,26' -draw 'circle 352,62 352,46' \
  -draw 'line 352,16 352,38' -draw 'line 352,86 352,108' \
  -draw 'line 306,62 328,62' -draw 'line 376,62 398,62' \
  -stroke '#e8e2c8' -strokewidth 3 \
  -draw 'line 20,16 20,34' -draw 'line 28,16 28,34' -draw 'line 36,16 36,34' \
  -draw 'line 44,16 44,34' -draw 'line 14,30 52,19' \
  -stroke none -fill '#e8e2c8' -font DejaVu-Sans-Bold -pointsize 38 \
  -annotate +14+80 'TALLYHAWK' \
  -fill '#9fd36a' -font DejaVu-Sans -pointsize 13 \
  -annotate +16+104 'player statistics for Rogue Spear' \
  -quality 90 -sampling-factor 2x2 -strip "$out"
