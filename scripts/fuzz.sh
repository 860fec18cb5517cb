#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a bounded time,
# seeded with the fixtures. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 20)
# A crashing input is written to build-fuzz/artifacts/; keep it as a regression fixture.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build-fuzz"
seconds=${1:-20}

CXX=clang++ CC=clang cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALLYHAWK_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target results_log_fuzz stats_file_fuzz str_to_int_fuzz

mkdir -p "$build_dir/artifacts"
export ASAN_OPTIONS=detect_leaks=1
for target in results_log_fuzz stats_file_fuzz str_to_int_fuzz; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  seeds="$source_dir/tests/fuzz/seeds/${target%_fuzz}"
  echo "== $target: ${seconds}s"
  "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/artifacts/" -print_final_stats=1 "$corpus" "$seeds" 2>&1 |
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|Done)' || true
  [ -z "$(ls -A "$build_dir/artifacts")" ] || { echo "$target: crashing input in $build_dir/artifacts"; exit 1; }
done
