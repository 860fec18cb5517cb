#!/usr/bin/env bash
# Runs the ranking benchmark and prints, per file size, ranking beside its I/O floor (reading
# the file and replacing it with the same records) and their ratio, in wall-clock time (medians
# of interleaved repetitions: the flush to disk varies with the machine's load) and in CPU time.
# Usage: bench/ranking_table.sh [path to tallyhawk_bench] (default: build-release/bench/...)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$source_dir/build-release/bench/tallyhawk_bench}

"$bench" --benchmark_format=csv --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true 2>/dev/null |
  awk -F, '
    $1 ~ /_median"$/ {
      gsub(/"/, "", $1); split($1, part, "[/_]")
      size = part[3]
      if ($1 ~ /^BM_IoFloor/) { floor_ms[size] = $3; floor_cpu[size] = $4 }
      else { rank_ms[size] = $3; rank_cpu[size] = $4 }
    }
    END {
      printf "%10s %14s %14s %7s %14s %14s %7s\n", "records", "I/O floor ms", "ranking ms", \
             "ratio", "floor CPU ms", "rank CPU ms", "ratio"
      n = split("1000 10000 100000", sizes, " ")
      for (i = 1; i <= n; ++i) {
        s = sizes[i]
        printf "%10d %14.3f %14.3f %7.2f %14.3f %14.3f %7.2f\n", s, floor_ms[s], rank_ms[s],
               rank_ms[s] / floor_ms[s], floor_cpu[s], rank_cpu[s], rank_cpu[s] / floor_cpu[s]
      }
    }'
