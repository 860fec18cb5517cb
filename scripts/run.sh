#!/usr/bin/env bash
# Installs what is missing, builds Tallyhawk in Release and starts the recorder and the
# utilities side by side in the current directory (where their stats files live).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-release"

"$source_dir/scripts/install-deps.sh"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTALLYHAWK_TESTS=OFF -DTALLYHAWK_BENCH=OFF >/dev/null
cmake --build "$build_dir"

echo "Built: $build_dir/hawkrec, $build_dir/hawkdesk, $build_dir/tallyhawk"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset): the windows cannot open; use the command line instead: $build_dir/tallyhawk --help" >&2
  exit 1
fi
PATH="$build_dir:$PATH"
hawkdesk &
exec hawkrec
