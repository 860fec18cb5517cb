#!/usr/bin/env bash
# hawkrec as a user runs it: a real X display (Xvfb) with a window manager (openbox) and another
# program in front, the game, that the user keeps clicking into. A game that cannot be merged
# (a damaged stats file) must bring the error report up above the game, where the user sees
# it; answered, the recorder goes on, switches off and exits, and the game still waits.
#
# Usage: window_manager_test.sh BUILD_DIR FIXTURES_DIR
# Exits 77 (skipped) when Xvfb, openbox, xdotool or xmessage is missing.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
fixtures=$2
for tool in Xvfb openbox xdotool xmessage xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d /tmp/tallyhawk-wm-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs "$@" every tenth of a second until it succeeds, for at most 20 seconds.
wait_for() {
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

display=
for n in $(seq 70 89); do
  if [ ! -e "/tmp/.X$n-lock" ]; then display=":$n" && break; fi
done
[ -n "$display" ] || fail "no free X display in :70 to :89"
export DISPLAY=$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
wait_for xdotool getdisplaygeometry || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"

# The first visible window whose title matches the regular expression `$1`.
window_id() {
  local ids
  ids=$(xdotool search --onlyvisible --name "$1") || return 1
  [ -n "$ids" ] && echo "${ids%%$'\n'*}"
}
no_file() {
  [ ! -e "$1" ]
}
# Whether `$1` is the window the window manager stacks above all others.
on_top() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING) || return 1
  [ "$(printf '%d' "${stacking##*, }")" = "$1" ]
}
error_box_on_top() {
  local box
  box=$(window_id '^Recording\.\.\.$') || return 1
  on_top "$box"
}
is_active() {
  [ "$(xdotool getactivewindow)" = "$1" ]
}
no_error_box() {
  ! window_id '^Recording\.\.\.$'
}
no_process() {
  ! kill -0 "$1" 2>/dev/null
}

mkdir "$work/game"
printf 'game' >"$work/Tallyhawk.inf"
head -c 100 /dev/zero >"$work/stats.log"  # not a whole number of 96-byte records
(cd "$work" && ASAN_OPTIONS=detect_leaks=0 exec "$build_dir/hawkrec") &
hawkrec=$!
pids+=("$hawkrec")
wait_for window_id '^Tallyhawk 3' || fail "hawkrec's window did not appear"
recorder=$(window_id '^Tallyhawk 3')
wait_for is_active "$recorder" || fail "hawkrec's window was not activated"
printf 'old' >"$work/game/RSResults1.log"
xdotool mousemove --window "$recorder" 24 40 click 1  # CheckBox1: on
wait_for no_file "$work/game/RSResults1.log" || fail "recording did not start"  # deleted then

# The game, in front, and the user working in it while the game's log arrives.
xmessage -geometry 900x600+20+20 "the game" &
pids+=($!)
wait_for window_id '^xmessage$' || fail "the game's window did not appear"
game=$(window_id '^xmessage$')
xdotool mousemove --window "$game" 60 500 click --repeat 30 --delay 100 1 &
clicks=$!
cp "$fixtures/adversarial_4.log" "$work/game/incoming"
mv "$work/game/incoming" "$work/game/RSResults0.log"
wait "$clicks"

wait_for error_box_on_top || fail "the error report is not shown above the game"
box=$(window_id '^Recording\.\.\.$')
xdotool windowactivate --sync "$box" key Return  # OK
wait_for no_error_box || fail "the error report did not close"
xdotool mousemove --window "$recorder" 24 40 click 1  # CheckBox1: off
xdotool mousemove --window "$recorder" 269 116 click 1  # Button1: Exit, enabled when off
wait_for no_process "$hawkrec" || fail "hawkrec did not exit"
wait "$hawkrec" || fail "hawkrec exited with status $?"
claimed=("$work"/game/RSResults0-*.claimed)
[ -e "${claimed[0]}" ] || fail "the game that could not be merged is gone: $(ls "$work/game")"
echo "PASS: the error report came up above the game"
