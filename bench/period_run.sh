#!/usr/bin/env bash
# A ranking of a period beside a ranking of the stats file: 100,000 players who all play in
# January, over a history of two months (12,500 Adversarial games of 16, 414 s apart;
# bench/sample_history.cc). Side by side, each a whole process of the Release build with `sync`
# before it, 11 interleaved repetitions, medians:
#
#   - `rank --type Adversarial --since 2025-01-01 --until 2025-01-31`, the period's games folded
#     from the history's index (built by an earlier reader, as after any recorded game);
#   - `rank --type Adversarial` of the stats file of the same 100,000 players, which it rewrites
#     (each repetition starts from the unranked file).
#
# Local time is UTC here, so that the days are the sample's.
#
# Usage: bench/period_run.sh [build directory]   (default: build-bench)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
export TZ=UTC
source "$source_dir/bench/timing.sh"
bench_build "${1:-$source_dir/build-bench}" tallyhawk sample_history
bench_work
dir=$work/league

echo "generating two months of games of 100,000 players..." >&2
"$build_dir/bench/sample_history" 100000 12500 "$dir" 414
cp "$dir/stats.log" "$work/unranked.log"
period=(--since 2025-01-01 --until 2025-01-31)
# The first reader builds the history's index.
"$cli" -C "$dir" list --type Adversarial "${period[@]}" >"$work/list.txt"


echo "rank of the period and of the stats file: 11 interleaved repetitions..." >&2
: >"$work/period.ms" && : >"$work/file.ms"
for rep in $(seq 11); do
  cp "$work/unranked.log" "$dir/stats.log"
  time_ms "$work/period.ms" "$cli" -C "$dir" rank --type Adversarial "${period[@]}"
  cmp -s "$work/unranked.log" "$dir/stats.log" || { echo "the period's ranking changed stats.log" >&2; exit 1; }
  time_ms "$work/file.ms" "$cli" -C "$dir" rank --type Adversarial
done
players=$("$cli" -C "$dir" rank --type Adversarial "${period[@]}" | wc -l)
period_ms=$(median "$work/period.ms")
file_ms=$(median "$work/file.ms")
printf '%s\t%s\t%s\t%s\t%s\n' "figure" "players" "ms" "against" "ratio (target <= 3x)"
printf '%s\t%s\t%s\t%s\t%s\n' "rank --since --until, January of two months" "$players" "$period_ms" \
  "rank of the stats file $file_ms ms" \
  "$(awk -v a="$period_ms" -v b="$file_ms" 'BEGIN { printf "%.2fx", a / b }')"
