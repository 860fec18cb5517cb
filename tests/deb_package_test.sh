#!/usr/bin/env bash
# Packs the build tree with `cpack -G DEB`, as scripts/package-deb.sh does, and checks the
# package: its name, its maintainer's address, the dependencies dpkg-shlibdeps computed, its
# copyright file and changelog, and the programs run from it when it is unpacked into a
# throwaway root. With lintian installed, the package has no lintian error.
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

maintainer=$(dpkg-deb -f "$package" Maintainer)
name_and_address='^[^<]+ <[^@<>]+@[^@<>]+>$'
[[ $maintainer =~ $name_and_address ]] || fail "Maintainer is not a name and an address: $maintainer"

dpkg -x "$package" "$work/root"
doc=$work/root/usr/share/doc/tallyhawk
copyright=$(<"$doc/copyright")
[[ $copyright == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"* ]] ||
  fail "the copyright file is not machine-readable (DEP-5)"
for field in "Files: *" "Files: third_party/inih/*" "License: BSD-3-clause"; do
  [[ $copyright == *"$field"* ]] || fail "the copyright file lacks '$field'"
done
newest=$(zcat "$doc/changelog.gz")
newest=${newest%%$'\n'*}
[[ $newest == "tallyhawk ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version: $newest"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$package" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian finds errors"; }
fi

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
