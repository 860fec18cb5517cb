#!/usr/bin/env bash
# hawkdesk.exe beside tallyhawk.exe at 100,000 records, under Wine on a private X display with
# a window manager (Xvfb 1024x768, openbox), as a Windows user meets them: builds them for
# Windows in Release (mingw-w64, build-windows-bench/) and prints the medians of
# bench/desk_exe_timer.cc with their targets: View Player Rankings within twice `tallyhawk
# rank` of the same file and Save within twice `tallyhawk report`, hawkdesk's first view and
# first ranking page within 0.5 s. Takes about two minutes once built.
#
# Usage: bench/wine.sh [players] [repetitions]   (default: 100000 5)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$source_dir/build-windows-bench
players=${1:-100000}
repetitions=${2:-5}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTALLYHAWK_GUI=ON -DTALLYHAWK_BENCH=ON -DTALLYHAWK_TESTS=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j2 --target hawkdesk tallyhawk desk_exe_timer empty_window >/dev/null

source "$source_dir/scripts/wine-session.sh"
start_wine_session 1024x768 window-manager

echo "hawkdesk.exe and tallyhawk.exe under Wine, $players records, medians of $repetitions..." >&2
figures=$(wine "$build_dir/bench/desk_exe_timer.exe" "$build_dir/hawkdesk.exe" \
  "$build_dir/tallyhawk.exe" "$build_dir/bench/empty_window.exe" "$players" "$repetitions" |
  tr -d '\r')
get() { awk -v f="$1" '$1 == f { print $2 }' <<<"$figures"; }
rank=$(get rank_ms)
report=$(get report_ms)
row() { printf '%-44s %10s  %-24s %8s  %-12s %s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
ok() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "yes" : "NO") }'; }
within_2x() { ok "$(awk -v a="$1" -v b="$2" 'BEGIN { print a / b }')" 2; }
row "figure (wall-clock medians, Wine)" "measured" "reference" "ratio" "target" "met"
row "tallyhawk.exe rank, whole process, ms" "$rank" "" "" "" ""
row "tallyhawk.exe report, whole process, ms" "$report" "" "" "" ""
view=$(get view_ms)
row "hawkdesk.exe View Player Rankings, ms" "$view" "rank $rank ms" "$(ratio "$view" "$rank")" \
  "<= 2x rank" "$(within_2x "$view" "$rank")"
save=$(get save_ms)
row "hawkdesk.exe Save, ms" "$save" "report $report ms" "$(ratio "$save" "$report")" \
  "<= 2x report" "$(within_2x "$save" "$report")"
start=$(get start_ms)
empty=$(get empty_ms)
row "empty_window.exe start to its window, ms" "$empty" "" "" "" ""
row "hawkdesk.exe start to the filled list, ms" "$start" "empty window $empty ms" \
  "$(ratio "$start" "$empty")" "<= 500" "$(ok "$start" 500)"
row "hawkdesk.exe first ranking page, ms" "$view" "" "" "<= 500" "$(ok "$view" 500)"
