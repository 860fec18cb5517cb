#!/usr/bin/env bash
# Cross-builds the programs for 64-bit Windows into build-windows/ with Debian's mingw-w64,
# statically linked, and the downloads made from them: Tallyhawk-<version>-windows-x64.zip and
# the installer TallyhawkSetup.exe (dist/windows/). With --test, runs the core and command test
# suites and the check of the downloads under Wine. Installs what it needs with apt-get.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-windows"

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix googletest nsis)
[ "${1:-}" = "--test" ] && packages+=(wine wine64 xvfb)
"$source_dir/scripts/install-packages.sh" "${packages[@]}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_GUI=ON -DTALLYHAWK_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$build_dir"
echo "built in $build_dir:" "$build_dir"/*.zip "$build_dir"/TallyhawkSetup.exe

[ "${1:-}" = "--test" ] || exit 0

source "$source_dir/scripts/wine-session.sh"
start_wine_session
# The command tests stop `tallyhawk record` with Ctrl-C, which goes through a console: Wine
# gives a program one when its standard input is a terminal, so ctest runs under script(1)
# with a terminal for input only, its output where it was.
script -qec "ctest --test-dir $(printf %q "$build_dir") --output-on-failure -j2 >&3 2>&4" \
  /dev/null 3>&1 4>&2 </dev/null >/dev/null
