#!/usr/bin/env bash
# Installs the build tree into a throwaway DESTDIR and checks what a user gets: the programs run
# from there, the desktop entries and the AppStream metainfo validate, the icons they name are
# there, the manual pages render without a warning, tallyhawk(1) tells every command and option
# of tallyhawk --help, and the bash completion completes.
#
# Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# "WIDTHxHEIGHT" of a PNG file, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

DESTDIR=$root cmake --install "$build_dir" --prefix /usr >/dev/null
prefix=$root/usr
export ASAN_OPTIONS=detect_leaks=0

for program in tallyhawk hawkrec hawkdesk; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
[[ $("$prefix/bin/tallyhawk" --version) =~ ^tallyhawk\ [0-9.]+$ ]] || fail "tallyhawk --version"
work=$root/work
mkdir "$work"
listing=$("$prefix/bin/tallyhawk" -C "$work" list --type Adversarial)
grep -qx 'Total Players: 0' <<<"$listing" ||
  fail "the installed tallyhawk does not list"
# The windows start from the tree and keep running until they are stopped.
for program in hawkrec hawkdesk; do
  status=0
  (cd "$work" && QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/$program") || status=$?
  [ "$status" -eq 124 ] || fail "$program ended with status $status instead of running"
done

for entry in "$prefix"/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "$entry does not validate"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  program=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "$entry starts $program, which is not installed"
  for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ -f "$png" ] && [ "$(png_size "$png")" = "${size}x$size" ] ||
      fail "$png is missing or not $size pixels"
  done
done
[ "$(ls "$prefix"/share/applications/*.desktop | wc -l)" -eq 2 ] || fail "two desktop entries"

metainfo=$prefix/share/metainfo/org.tallyhawk.tallyhawk.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate"
grep -o '<launchable type="desktop-id">[^<]*' "$metainfo" | sed 's/.*>//' | while read -r id; do
  [ -f "$prefix/share/applications/$id" ] || fail "the metainfo launches $id, not installed"
done

for page in tallyhawk hawkrec hawkdesk; do
  file=$prefix/share/man/man1/$page.1.gz
  [ -f "$file" ] || fail "$file is not installed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >"$root/page.txt")
  [ -z "$warnings" ] || fail "man -l $file warns: $warnings"
  grep -q '^NAME' "$root/page.txt" && grep -q "^ *$page - " "$root/page.txt" ||
    fail "$file renders without its NAME section"
done

# tallyhawk(1) tells every command with every option that `tallyhawk --help` lists for it.
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/tallyhawk.1.gz" >"$root/tallyhawk.txt"
help=$("$prefix/bin/tallyhawk" --help)
usages=$(awk '/^commands:/ { listing = 1; next } listing && /^  / { sub(/^  /, ""); print }' <<<"$help")
[ -n "$usages" ] || fail "tallyhawk --help lists no commands"
while IFS= read -r usage; do
  grep -qF -- "$usage" "$root/tallyhawk.txt" || fail "tallyhawk(1) lacks '$usage'"
done <<<"$usages"

# The completion, run as bash runs it after "tallyhawk rank --by Sk<TAB>".
completion=$prefix/share/bash-completion/completions/tallyhawk
complete_words() {
  PATH=$prefix/bin:$PATH bash -c 'source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tallyhawk; printf "%s\n" "${COMPREPLY[@]}"' \
    - "$completion" "$@"
}
[ "$(complete_words tallyhawk li)" = list ] || fail "completion of a command"
[ "$(complete_words tallyhawk list --type Co)" = Cooperative ] || fail "completion of TYPE"
[ "$(complete_words tallyhawk rank --by Sk)" = 'Skill\ Points' ] || fail "completion of KEY"
[ "$(complete_words tallyhawk delete-players --by G)" = 'Games\ Played' ] ||
  fail "completion of CRITERION"
[ "$(complete_words tallyhawk report --to)" = --top ] || fail "completion of an option"
echo "installed tree checked"
