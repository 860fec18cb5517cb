#!/usr/bin/env bash
# Screenshots of the Windows programs under Wine for docs/: each program started in a fresh
# directory on a private X display (Xvfb) with a window manager (openbox), brought into each of
# its scenes by clicks, and its window captured with its frame and a small margin; at 100 %
# and at 150 % (the user's display setting LogPixels at 144, files named "-150"). Builds
# nothing: takes the Windows build directory (scripts/build-windows.sh, windows built).
# Installs what it needs with apt-get.
#   scripts/wine-screenshots.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
docs="$source_dir/docs"
# ImageMagick's own programs, by path: another "convert" earlier in PATH may not crop.
convert=/usr/bin/convert
compare=/usr/bin/compare
import=/usr/bin/import
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")

packages=(xvfb openbox xdotool imagemagick x11-utils wine wine64)
"$source_dir/scripts/install-packages.sh" "${packages[@]}"

source "$source_dir/scripts/wine-session.sh"
start_wine_session 1600x1200 window-manager
work=$(mktemp -d /tmp/tallyhawk-shots-XXXXXX)
trap 'stop_wine_session; rm -rf "$work"' EXIT

# Runs "$@" every tenth of a second until it succeeds, for at most 20 seconds.
wait_for() {
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  return 1
}


# The X window of the visible window titled exactly `title`.
window_id() {
  local ids
  ids=$(xdotool search --onlyvisible --name "^$1\$") || return 1
  [ -n "$ids" ] && echo "${ids%%$'\n'*}"
}

no_window() {
  ! window_id "$1"
}

# Starts the Windows program `exe` (a file of the build directory) in the directory `dir`
# and waits for its window `title`; prints the window's X id.
start_program() {
  local exe=$1 title=$2 dir=$3
  (cd "$dir" && exec wine "$build_dir/$exe" >/dev/null 2>&1) &
  wait_for window_id "$title"
  window_id "$title"
}

# The screen's DPI for the programs started next, and the suffix of their screenshots' names.
dpi=96
suffix=
use_dpi() {
  dpi=$1
  suffix=$2
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
}

# Clicks at (`x`, `y`) of the client area of `window` as its layout table gives them at 100 %,
# then moves the pointer away so that no control is shown hot.
click() {
  xdotool mousemove --window "$1" $(($2 * dpi / 96)) $(($3 * dpi / 96)) click 1 mousemove 0 0
}

# Writes the screen's part that holds `window` with its frame, and a margin, to `file`.
capture() {
  local window=$1 file=$2 margin=8
  local left right top bottom x y width height
  # The frame's widths, set by the window manager; the client area's place and size.
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -c '0-9\n' ' ' |
    grep -E '[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+') || return 1
  # (xdotool's place of a window that the window manager has framed counts the frame twice.)
  read -r x y width height < <(xwininfo -id "$window" |
    awk -F: '/Absolute upper-left [XY]|Width|Height/ { printf "%d ", $2 } END { print "" }') ||
    return 1
  x=$((x - left - margin)) y=$((y - top - margin))
  width=$((width + left + right + 2 * margin)) height=$((height + top + bottom + 2 * margin))
  "$import" -window root "$work/root.png"
  "$convert" "$work/root.png" -crop "${width}x${height}+${x}+${y}" +repage -strip "$file"
}

# Whether `window` looks other than in the capture `before`; leaves its look in `after`.
changed() {
  local window=$1 before=$2 after=$3
  capture "$window" "$after" || return 1
  [ "$("$compare" -metric AE "$before" "$after" null: 2>&1 || true)" != 0 ]
}

# Whether `window` looks the same in two captures a moment apart; leaves its look in `file`.
settled() {
  local window=$1 file=$2
  capture "$window" "$work/earlier.png" || return 1
  sleep 0.3
  ! changed "$window" "$work/earlier.png" "$file"
}

# Each program's scenes, one function a program, named in `programs`. A form's title shows its
# caption, then the application's title.

# hawkrec with a game directory chosen: Off, then Recording.
hawkrec_scenes() {
  local dir="$work/hawkrec$suffix" title="Tallyhawk $version — Tallyhawk Recorder $version" window
  mkdir -p "$dir" "$WINEPREFIX/drive_c/Games/Rogue Spear"
  printf 'C:\\Games\\Rogue Spear\r\n' >"$dir/Tallyhawk.inf"
  window=$(start_program hawkrec.exe "$title" "$dir")
  wait_for settled "$window" "$docs/hawkrec-wine$suffix.png"
  click "$window" 24 40  # CheckBox1: Recording
  wait_for changed "$window" "$docs/hawkrec-wine$suffix.png" "$work/recording.png"
  wait_for settled "$window" "$docs/hawkrec-wine-recording$suffix.png"
  click "$window" 24 40  # CheckBox1: Off
  wait_for changed "$window" "$docs/hawkrec-wine-recording$suffix.png" "$work/off.png"
  click "$window" 269 116  # Button1: Exit
  wait_for no_window "$title"
}

# hawkdesk over the game of a fixture log, recorded by tallyhawk.exe: the player list, then the
# first page of the ranking.
hawkdesk_scenes() {
  local dir="$work/hawkdesk$suffix" title="Tallyhawk  Version $version — Tallyhawk $version"
  local rankings_title="Player Rankings — Tallyhawk $version" window rankings
  mkdir -p "$dir/game"
  cp "$source_dir/tests/fixtures/adversarial_4.log" "$dir/game/RSResults0.log"
  printf 'game\r\n' >"$dir/Tallyhawk.inf"
  (cd "$dir" && wine "$build_dir/tallyhawk.exe" record --once >/dev/null 2>&1)
  window=$(start_program hawkdesk.exe "$title" "$dir")
  wait_for settled "$window" "$docs/hawkdesk-wine$suffix.png"
  click "$window" 528 396  # Button4: View Player Rankings
  wait_for window_id "$rankings_title"
  rankings=$(window_id "$rankings_title")
  wait_for settled "$rankings" "$docs/hawkdesk-wine-rankings$suffix.png"
  click "$rankings" 333 332  # Button1: Close
  click "$window" 72 396  # Button2: Exit
  wait_for no_window "$title"
}

programs=(hawkrec hawkdesk)
for scale in 96: 144:-150; do
  use_dpi "${scale%%:*}" "${scale#*:}"
  for program in "${programs[@]}"; do
    "${program}_scenes"
  done
done
echo "screenshots written to $docs"
