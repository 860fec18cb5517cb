#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# fuzzes the readers for a bounded time and runs every test (the windows headless, on Qt's
# offscreen platform); then cross-builds for Windows and runs the core and command tests and the
# check of the zip and the installer under Wine (scripts/build-windows.sh --test).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-test"

"$source_dir/scripts/install-deps.sh"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTALLYHAWK_SANITIZE=ON >/dev/null
cmake --build "$build_dir"

# About a minute of fuzzing; scripts/fuzz.sh 600 runs longer by hand.
"$source_dir/scripts/fuzz.sh" 20

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j2

windows_start=$SECONDS
"$source_dir/scripts/build-windows.sh" --test
echo "Windows build and tests: $((SECONDS - windows_start)) s"
