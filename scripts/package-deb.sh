#!/usr/bin/env bash
# Builds Tallyhawk in Release (build-deb/) and packs it as build-deb/tallyhawk_<version>_amd64.deb
# with `cpack -G DEB`; its dependencies are computed by dpkg-shlibdeps. Install it with
#   sudo apt-get install ./build-deb/tallyhawk_*.deb
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-deb"

"$source_dir/scripts/install-deps.sh"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTALLYHAWK_TESTS=OFF -DTALLYHAWK_BENCH=OFF >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/tallyhawk_*.deb
