# Sourced by the scripts that run the Windows programs: a throwaway Wine session on a private
# X display. Wine's desktop keeps the display of the session's first program, so Xvfb (and the
# window manager, when asked) run before the session starts; ctest hangs on Wine's processes
# unless one wineserver lasts for the whole run, so it is started persistent. Ends with the
# calling script (trap), or by stop_wine_session from the caller's own trap.
#   start_wine_session [SCREEN [window-manager]]    SCREEN as WIDTHxHEIGHT, 1024x768 if empty

wine_session_servers=()

start_wine_session() {
  local screen=${1:-1024x768} manager=${2:-} display=99
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
  wine_session_servers+=($!)
  export DISPLAY=":$display"
  WINEPREFIX=$(mktemp -d /tmp/tallyhawk-wine-XXXXXX)
  export WINEPREFIX WINEDEBUG=-all
  trap stop_wine_session EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  if [ "$manager" = window-manager ]; then
    openbox >/dev/null 2>&1 &
    wine_session_servers+=($!)
  fi
  wineserver -p
  wineboot -i >/dev/null 2>&1
}

stop_wine_session() {
  wineserver -k 2>/dev/null || true
  kill "${wine_session_servers[@]}" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
