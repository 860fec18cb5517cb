#!/usr/bin/env bash
# Importing a busy server's year of games into an empty working directory, beside rebuilding
# the stats file from the same games: bench/sample_history.cc makes the server's working
# directory (36,500 Adversarial games of 16 players drawn from 100,000), every command a whole
# process of the Release build, `sync` before each timed command, the two interleaved:
#
#   - `tallyhawk import --from SERVER/Tallyhawk.history` into an empty working directory;
#   - `tallyhawk rebuild --type Adversarial --yes` in the working directory the import filled
#     (the history index built beforehand by `history`, as any earlier reader builds it);
#   - a floor: copying the server's history folder (`cp -r`) and syncing, the least an import
#     does, since it makes each game's entry a file of its own as recording does.
#
# Usage: bench/import_run.sh [build directory] [players] [games] [repetitions]
#        (defaults: build-bench, 100000, 36500, 3). Needs about 600 MB in $TMPDIR.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
players=${2:-100000}
games=${3:-36500}
repetitions=${4:-3}
source "$source_dir/bench/timing.sh"
bench_build "${1:-$source_dir/build-bench}" tallyhawk sample_history
bench_work

echo "generating $games games of $players players..." >&2
"$build_dir/bench/sample_history" "$players" "$games" "$work/server"

for rep in $(seq "$repetitions"); do
  echo "repetition $rep of $repetitions..." >&2
  rm -rf "$work/league"
  mkdir "$work/league"
  time_ms "$work/import.ms" "$cli" -C "$work/league" import --from "$work/server/Tallyhawk.history"
  "$cli" -C "$work/league" history --type Adversarial >/dev/null  # builds the index
  time_ms "$work/rebuild.ms" "$cli" -C "$work/league" rebuild --type Adversarial --yes
  rm -rf "$work/copy"
  time_ms "$work/copy.ms" sh -c 'cp -r "$1" "$2" && sync' copy "$work/server/Tallyhawk.history" \
    "$work/copy"
  cmp -s "$work/league/stats.log" "$work/server/stats.log" ||
    { echo "the import's stats file is not the server's" >&2; exit 1; }
done

import=$(median "$work/import.ms")
rebuild=$(median "$work/rebuild.ms")
copy=$(median "$work/copy.ms")
printf '%-44s %8s %12s  %-26s %9s  %-14s %s\n' "figure (wall-clock medians)" "games" "measured" \
  "reference" "ratio" "target" "met"
awk -v g="$games" -v i="$import" -v r="$rebuild" -v c="$copy" -v n="$repetitions" 'BEGIN {
  ratio = i / r
  printf "%-44s %8s %12.0f  %-26s %8.2fx  %-14s %s\n", "tallyhawk import, whole process, ms", g, i,
         sprintf("rebuild %.0f ms", r), ratio, "<= 2x rebuild", ratio <= 2 ? "yes" : "NO"
  printf "%-44s %8s %12.0f  %-26s %8.2fx  %-14s %s\n", "  the floor: cp -r of the history, then sync", g, c,
         sprintf("rebuild %.0f ms", r), c / r, "", ""
  printf "%-44s %8s %12.0f  %-26s %8.2fx\n", "  import against the floor", g, i,
         sprintf("floor %.0f ms", c), i / c
  printf "%-44s %8s %12.3f  %-26s\n", "  per game imported, ms", g, i / g, "median of " n
}'
