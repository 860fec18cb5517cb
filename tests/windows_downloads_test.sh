#!/usr/bin/env bash
# Checks the Windows downloads as a user gets them, under Wine in the WINEPREFIX of the run: the
# zip holds the programs and README.txt in one folder; the programs need no DLL that Windows
# lacks and run from there; TallyhawkSetup.exe /S installs them into Program Files with the
# Start-menu entries of the window programs and an uninstaller listed in Add/Remove Programs;
# over an install whose tallyhawk.exe is running, it and the uninstaller fail with status 2 and
# change nothing, and setup succeeds once the program has ended; the uninstaller /S removes them and its listing and
# leaves the stats folder.
#
# Usage: windows_downloads_test.sh BUILD_DIR VERSION
set -euo pipefail
build_dir=$1
version=$2
work=$(mktemp -d)
recorder=
cleanup() {
  [ -z "$recorder" ] || kill "$recorder" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyhawk'

package=Tallyhawk-$version-windows-x64
(cd "$work" && cmake -E tar xf "$build_dir/$package.zip")
unzipped=$work/$package
[ -f "$unzipped/README.txt" ] || fail "README.txt is not in the zip"
[ -f "$unzipped/tallyhawk.exe" ] || fail "tallyhawk.exe is not in the zip"
programs=()
for program in "$unzipped"/*.exe; do programs+=("$(basename "$program")"); done

system32=$(winepath -u 'C:\windows\system32')
system_dlls=$(ls "$system32")
for program in "${programs[@]}"; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$unzipped/$program" | sed -n 's/^\tDLL Name: //p'); do
    grep -qixF "$dll" <<<"$system_dlls" || fail "$program needs $dll, which Windows lacks"
  done
done
[ "$(wine "$unzipped/tallyhawk.exe" --version | tr -d '\r')" = "tallyhawk $version" ] ||
  fail "tallyhawk.exe from the zip does not run"

wine "$build_dir/TallyhawkSetup.exe" /S
installed=$(winepath -u 'C:\Program Files\Tallyhawk')
for name in "${programs[@]}" README.txt Uninstall.exe; do
  [ -f "$installed/$name" ] || fail "$name is not installed"
done
[ "$(wine 'C:\Program Files\Tallyhawk\tallyhawk.exe' --version | tr -d '\r')" = "tallyhawk $version" ] ||
  fail "the installed tallyhawk.exe does not run"
listing=$(wine reg query "$uninstall_key")
for value in "DisplayName.*Tallyhawk" "DisplayVersion.*$version" \
  'UninstallString.*"C:\\Program Files\\Tallyhawk\\Uninstall.exe"'; do
  grep -q "$value" <<<"$listing" || fail "Add/Remove Programs lacks $value: $listing"
done
start_menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tallyhawk')
for entry in "hawkrec.exe:Tallyhawk Recorder" "hawkdesk.exe:Tallyhawk Utilities"; do
  shortcut="$start_menu/${entry#*:}.lnk"
  if [ -f "$unzipped/${entry%%:*}" ]; then
    [ -f "$shortcut" ] || fail "no Start-menu entry ${entry#*:}"
  else
    [ ! -e "$shortcut" ] || fail "a Start-menu entry ${entry#*:} without its program"
  fi
done
# An upgrade while an installed program runs: the program's file cannot be replaced, so the
# silent setup changes nothing and says so in its exit status. The recorder runs once it has
# recorded a game; it clears the game directory as it starts, so the game is put in place until
# one is recorded.
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures
mkdir "$work/game"
: >"$work/recorder.out"
(cd "$work" && exec wine 'C:\Program Files\Tallyhawk\tallyhawk.exe' record --game-dir game \
  >"$work/recorder.out" 2>&1) &
recorder=$!
for _ in $(seq 600); do
  recorded=$(cat "$work/recorder.out")
  [[ $recorded == *recorded* ]] && break
  if [ ! -e "$work/game/RSResults0.log" ]; then
    cp "$fixtures/adversarial_4.log" "$work/game/incoming"
    mv "$work/game/incoming" "$work/game/RSResults0.log"
  fi
  sleep 0.1
done
[[ $recorded == *recorded* ]] || fail "the installed recorder did not start: $recorded"
state() { (cd "$installed" && ls -l --time-style=+%s.%N) && wine reg query "$uninstall_key"; }
before=$(state)
status=0
wine "$build_dir/TallyhawkSetup.exe" /S || status=$?
[ "$status" = 2 ] || fail "setup over a running program ended with status $status, not 2"
[ "$(state)" = "$before" ] || fail "setup over a running program changed the install"
# The uninstaller run in place (_?=), so that its status is its own and not its copy's; NSIS
# takes that folder unquoted, so by its short name.
status=0
short_installed=$(winepath -s 'C:\Program Files\Tallyhawk')
wine 'C:\Program Files\Tallyhawk\Uninstall.exe' /S "_?=$short_installed" || status=$?
[ "$status" = 2 ] || fail "uninstalling a running program ended with status $status, not 2"
[ "$(state)" = "$before" ] || fail "uninstalling a running program changed the install"
kill "$recorder"
wait "$recorder" || true
recorder=
wine "$build_dir/TallyhawkSetup.exe" /S || fail "setup after the program ended failed"

stats_folder=$(winepath -u 'C:\users\Public\Documents\Tallyhawk')
[ -d "$stats_folder" ] || fail "no stats folder in Public Documents"
touch "$stats_folder/stats.log"

# The uninstaller runs on from a copy of itself once the one started has ended: its last steps
# (the Start-menu folder, the listing) may come after the program folder has gone.
wine 'C:\Program Files\Tallyhawk\Uninstall.exe' /S
for _ in $(seq 600); do
  [ -e "$installed" ] || [ -e "$start_menu" ] || wine reg query "$uninstall_key" >/dev/null 2>&1 ||
    break
  sleep 0.1
done
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$start_menu" ] || fail "the uninstaller left the Start-menu folder"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left its listing"
[ -f "$stats_folder/stats.log" ] || fail "the uninstaller removed the stats files"
