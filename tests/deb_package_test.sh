#!/usr/bin/env bash
# Packs the build tree with `cpack -G DEB`, as scripts/package-deb.sh does, and checks the
# package: its name, the dependencies dpkg-shlibdeps computed, and the programs run from it
# when it is unpacked into a throwaway root.
#
# Usage: deb_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
package=$work/out/tallyhawk_${version}_amd64.deb
[ -f "$package" ] || fail "no $(basename "$package") among: $(ls "$work/out")"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libjpeg62-turbo; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

dpkg -x "$package" "$work/root"
export ASAN_OPTIONS=detect_leaks=0
[ "$("$work/root/usr/bin/tallyhawk" --version)" = "tallyhawk $version" ] ||
  fail "tallyhawk --version from the unpacked package"
for file in usr/bin/hawkrec usr/bin/hawkdesk usr/share/man/man1/tallyhawk.1.gz \
  usr/share/applications/org.tallyhawk.hawkdesk.desktop \
  usr/share/metainfo/org.tallyhawk.tallyhawk.metainfo.xml \
  usr/share/bash-completion/completions/tallyhawk usr/share/doc/tallyhawk/Tallyhawk.ini.example; do
  [ -e "$work/root/$file" ] || fail "the package lacks /$file"
done
echo "$(basename "$package") checked; Depends: $depends"
