#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/, no sanitizers) and prints one table of every
# figure, at 1,000, 10,000 and 100,000 records: ranking beside its I/O floor and beside the
# sweep ranking, tallyhawk rank and list as whole processes beside dd's copy with fsync, the merge of a game beside one read of the stats file, the recording loops of
# tallyhawk and hawkrec at rest and on a game's end, the peak memory of ranking, and hawkdesk's
# start and View Player Rankings. Figures that are compared are measured side by side in one
# run (interleaved repetitions, medians): absolute times wander with the load of the machine,
# their ratios much less. Draws docs/bench-growth.png with gnuplot when it is installed. Takes
# about five minutes.
#
# Also the pass with its history entry beside the pass without, and the rebuild from the
# history beside one ranking.
#
# Usage: bench/run.sh [build directory]   (default: build-bench)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/bench/timing.sh"
bench_build "${1:-$source_dir/build-bench}"
results=$build_dir/bench-results
figures=$results/figures.tsv
mkdir -p "$results"
: >"$figures"

# Appends "name <TAB> column <TAB> value" for every cell of Google Benchmark's CSV on stdin.
collect() {
  awk -F, '/^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); column[i] = h }; next }
           /^"/ { name = $1; gsub(/"/, "", name)
                  for (i = 2; i <= NF; ++i) if ($i != "") print name "\t" column[i] "\t" $i }' \
    >>"$figures"
}
# The value of a figure: get NAME COLUMN.
get() { awk -F'\t' -v n="$1" -v c="$2" '$1 == n && $2 == c { print $3; f = 1; exit } END { if (!f) print "nan" }' "$figures"; }
run_bench() { "$@" --benchmark_format=csv 2>/dev/null | collect; }

bench=$build_dir/bench/tallyhawk_bench
sizes="1000 10000 100000"

echo "ranking, its I/O floor, the merge and one read: 7 interleaved repetitions..." >&2
run_bench "$bench" --benchmark_filter='^BM_(IoFloor|Rank|ReadFloor|Merge|PlanWrite|Commit)/' \
  --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1 \
  --benchmark_report_aggregates_only=true
echo "rebuild of 10,000 games from the history: 3 repetitions..." >&2
run_bench "$bench" --benchmark_filter='^BM_Rebuild/' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
echo "the sweep ranking: 3 interleaved repetitions at 1,000 and 10,000 records, one at 100,000..." >&2
run_bench "$bench" --benchmark_filter='^BM_SweepRank/(1000|10000)/' --benchmark_repetitions=3 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
run_bench "$bench" --benchmark_filter='^BM_SweepRank/100000/'
echo "the recording loop of tallyhawk record: 10 s at rest, 20 games per size..." >&2
run_bench "$build_dir/bench/record_loop_bench" --benchmark_filter=BM_RecordIdle
run_bench "$build_dir/bench/record_loop_bench" --benchmark_filter=BM_RecordLatency
echo "the recording loop of hawkrec (offscreen): 3 s at rest, 25 games..." >&2
run_bench "$build_dir/bench/recorder_idle_bench" --benchmark_filter=BM_IdleRecording
run_bench "$build_dir/bench/recorder_idle_bench" --benchmark_filter=BM_LogLatency/0

bench_work

echo "tallyhawk rank and list as whole processes, beside dd conv=fsync: 11 interleaved repetitions..." >&2
for n in $sizes; do
  dir=$work/cli-$n
  mkdir -p "$dir"
  "$build_dir/bench/sample_stats" "$n" "$dir/sample.log"
  for rep in $(seq 11); do
    cp "$dir/sample.log" "$dir/stats.log"  # every ranking starts from the unranked file
    # Each timed command starts with no dirty pages (time_ms syncs first): a flush pays for all
    # the file system has pending (ext4 commits the copy's pages with dd's own).
    time_ms "$dir/dd.ms" dd if="$dir/stats.log" of="$dir/copy.dat" bs=1M conv=fsync status=none
    time_ms "$dir/rank.ms" "$cli" -C "$dir" rank --type Adversarial
    time_ms "$dir/list.ms" "$cli" -C "$dir" list --type Adversarial
  done
  for figure in dd rank list; do
    printf 'cli/%s\t%s_ms\t%s\n' "$n" "$figure" "$(median "$dir/$figure.ms")" >>"$figures"
  done
done

echo "peak memory of tallyhawk rank..." >&2
# The median of three runs' maximum resident sets, in KiB: one run's wanders by 100 KiB or so,
# as much as a small file's ranking adds.
max_rss_kb() {
  : >"$work/rss-runs"
  for _ in 1 2 3; do
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
    cat "$work/rss" >>"$work/rss-runs"
  done
  median "$work/rss-runs"
}
mkdir "$work/empty"
base_kb=$(max_rss_kb "$cli" -C "$work/empty" list --type Adversarial)
for n in $sizes; do
  "$build_dir/bench/sample_stats" "$n" "$work/stats.log"
  bytes=$(stat -c %s "$work/stats.log")
  rank_kb=$(max_rss_kb "$cli" -C "$work" rank --type Adversarial)
  printf 'memory/%s\tfile_mb\t%s\nmemory/%s\tpeak_mb\t%s\n' "$n" "$(echo "$bytes" | awk '{ print $1 / 1e6 }')" \
    "$n" "$(echo "$rank_kb $base_kb" | awk '{ print ($1 - $2) * 1024 / 1e6 }')" >>"$figures"
done

echo "hawkdesk (offscreen): start to the filled list, View Player Rankings to the first page..." >&2
median_of_3() { sort -n | sed -n 2p; }
for n in $sizes; do
  mkdir -p "$work/desk-$n"
  "$build_dir/bench/sample_stats" "$n" "$work/desk-$n/stats.log"
  for run in 1 2 3; do
    (cd "$work/desk-$n" && "$build_dir/bench/desk_timer" "$(date +%s%N)" "$n" 2>/dev/null)
  done >"$work/desk-$n/times"
  for figure in start_ms view_ms; do
    printf 'desk/%s\t%s\t%s\n' "$n" "$figure" \
      "$(awk -v f=$figure '$1 == f { print $2 }' "$work/desk-$n/times" | median_of_3)" >>"$figures"
  done
done

# One row: figure, records, measured, reference text, ratio, target, verdict.
row() { printf '%-44s %8s %12s  %-26s %9s  %-14s %s\n' "$@"; }
ok() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "yes" : "NO") }'; }
fmt() { awk -v v="$1" 'BEGIN { if (v == "nan") print "-"; else if (v >= 100) printf "%.0f", v; else if (v >= 10) printf "%.1f", v; else if (v >= 1) printf "%.2f", v; else printf "%.3f", v }'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "nan" || b == "nan" || b == 0) ? "nan" : a / b }'; }

growth=$results/growth.dat
echo "# records floor_ms rank_ms sweep_ms read_ms merge_ms merge_noflush_ms latency_ms peak_mb file_mb desk_start_ms desk_view_ms" >"$growth"

echo
row "figure (wall-clock medians)" "records" "measured" "reference" "ratio" "target" "met"
for n in $sizes; do
  floor=$(get "BM_IoFloor/${n}_median" real_time)
  rank=$(get "BM_Rank/${n}_median" real_time)
  r=$(div "$rank" "$floor")
  row "ranking by skill points, ms" "$n" "$(fmt "$rank")" "I/O floor $(fmt "$floor") ms" "$(fmt "$r")x" "<= 3x floor" "$(ok "$r" 3)"
done
for figure in rank list; do
  for n in $sizes; do
    floor=$(get "cli/$n" dd_ms)
    measured=$(get "cli/$n" ${figure}_ms)
    r=$(div "$measured" "$floor")
    if [ "$n" = 100000 ]; then target="<= 2x dd" verdict=$(ok "$r" 2); else target="" verdict=""; fi
    row "tallyhawk $figure, whole process, ms" "$n" "$(fmt "$measured")" "dd conv=fsync $(fmt "$floor") ms" "$(fmt "$r")x" "$target" "$verdict"
  done
done
for n in $sizes; do
  rank=$(get "BM_Rank/${n}_median" real_time)
  sweep=$(get "BM_SweepRank/${n}/iterations:1_median" real_time)
  how="median of 3"
  if [ "$sweep" = nan ]; then sweep=$(get "BM_SweepRank/${n}/iterations:1" real_time); how="one run"; fi
  row "sweep ranking (baseline), ms" "$n" "$(fmt "$sweep")" "$how" "" "" ""
  row "  ranking's speed-up over the sweep" "$n" "$(fmt "$(div "$sweep" "$rank")")x" "ranking $(fmt "$rank") ms" "" "" ""
  eval "sweep_$n=$sweep"
done
for n in $sizes; do
  read=$(get "BM_ReadFloor/${n}_median" real_time)
  merge=$(get "BM_Merge/${n}/1_median" real_time)
  noflush=$(get "BM_Merge/${n}/0_median" real_time)
  nodirs=$(get "BM_Merge/${n}/2_median" real_time)
  # The pass's own syncs, files and directories, are what it pays beyond its work.
  syncs=$(awk -v m="$merge" -v z="$noflush" 'BEGIN { print m - z }')
  dir_syncs=$(awk -v m="$merge" -v d="$nodirs" 'BEGIN { print m - d }')
  floor=$(awk -v r="$read" -v f="$syncs" 'BEGIN { print r + f }')
  r=$(div "$merge" "$floor")
  r0=$(div "$noflush" "$read")
  if [ "$n" = 100000 ]; then
    target="<= 2x floor" verdict=$(ok "$r" 2)
  else
    target="" verdict=""
  fi
  row "merge of a 16-player log, ms" "$n" "$(fmt "$merge")" "read + syncs $(fmt "$floor") ms" "$(fmt "$r")x" "$target" "$verdict"
  row "  its syncs, ms (of them directories)" "$n" "$(fmt "$syncs")" "directories $(fmt "$dir_syncs") ms" "" "" ""
  row "  the same without its syncs, ms" "$n" "$(fmt "$noflush")" "one read $(fmt "$read") ms" "$(fmt "$r0")x" "" ""
  core=$(get "BM_PlanWrite/${n}_median" real_time)
  row "  of that Plan_Merge + Write_Records, ms" "$n" "$(fmt "$core")" "one read $(fmt "$read") ms" "$(fmt "$(div "$core" "$read")")x" "" ""
done
for n in $sizes; do
  merge=$(get "BM_Merge/${n}/1_median" real_time)
  added=$(awk -v a="$(get "BM_Commit/${n}/1_median" real_time)" -v b="$(get "BM_Commit/${n}/0_median" real_time)" 'BEGIN { print a - b }')
  without=$(awk -v m="$merge" -v d="$added" 'BEGIN { print m - d }')
  r=$(div "$merge" "$without")
  row "pass with its history entry, ms" "$n" "$(fmt "$merge")" "without $(fmt "$without") ms" "$(fmt "$r")x" "<= 1.2x" "$(ok "$r" 1.2)"
done
rebuild=$(get "BM_Rebuild/10000/iterations:3_median" real_time)
rank=$(get "BM_Rank/100000_median" real_time)
row "rebuild of 10,000 games, 100,000 records, ms" "100000" "$(fmt "$rebuild")" "ranking $(fmt "$rank") ms" "$(fmt "$(div "$rebuild" "$rank")")x" "" ""
idle=$(get "BM_RecordIdle/iterations:1/manual_time" cpu_percent)
row "tallyhawk record at rest, % of a core" "-" "$(fmt "$idle")" "10 s" "" "< 2" "$(ok "$idle" 2)"
for n in $sizes; do
  median=$(get "BM_RecordLatency/${n}/iterations:1" median_ms)
  largest=$(get "BM_RecordLatency/${n}/iterations:1" max_ms)
  row "tallyhawk record, log to merged, ms" "$n" "$(fmt "$median")" "median of 20, max $(fmt "$largest")" "" "< 250" "$(ok "$median" 250)"
done
idle=$(get "BM_IdleRecording/iterations:1/manual_time" cpu_%_of_a_core)
row "hawkrec recording at rest, % of a core" "-" "$(fmt "$idle")" "3 s" "" "< 2" "$(ok "$idle" 2)"
median=$(get "BM_LogLatency/0/iterations:1" median_ms)
row "hawkrec, log to merged, ms" "4" "$(fmt "$median")" "median of 25, max $(fmt "$(get "BM_LogLatency/0/iterations:1" max_ms)")" "" "< 250" "$(ok "$median" 250)"
for n in $sizes; do
  peak=$(get "memory/$n" peak_mb)
  file=$(get "memory/$n" file_mb)
  r=$(div "$peak" "$file")
  if [ "$n" = 100000 ]; then target="<= 3x file" verdict=$(ok "$r" 3); else target="" verdict=""; fi
  row "peak memory of tallyhawk rank, MB" "$n" "$(fmt "$peak")" "file $(fmt "$file") MB" "$(fmt "$r")x" "$target" "$verdict"
done

for n in $sizes; do
  start=$(get "desk/$n" start_ms)
  row "hawkdesk start to the filled list, ms" "$n" "$(fmt "$start")" "median of 3 starts" "" "< 1000" "$(ok "$start" 1000)"
done
for n in $sizes; do
  view=$(get "desk/$n" view_ms)
  row "hawkdesk View Player Rankings, ms" "$n" "$(fmt "$view")" "to the first page, median of 3" "" "< 1000" "$(ok "$view" 1000)"
done

for n in $sizes; do
  sweep_var=sweep_$n
  echo "$n $(get "BM_IoFloor/${n}_median" real_time) $(get "BM_Rank/${n}_median" real_time) ${!sweep_var}" \
    "$(get "BM_ReadFloor/${n}_median" real_time) $(get "BM_Merge/${n}/1_median" real_time)" \
    "$(get "BM_Merge/${n}/0_median" real_time) $(get "BM_RecordLatency/${n}/iterations:1" median_ms)" \
    "$(get "memory/$n" peak_mb) $(get "memory/$n" file_mb)" \
    "$(get "desk/$n" start_ms) $(get "desk/$n" view_ms)" >>"$growth"
done

if command -v gnuplot >/dev/null; then
  gnuplot -e "data='$growth'; out='$source_dir/docs/bench-growth.png'" "$source_dir/bench/growth.gp"
  echo
  echo "growth plot: docs/bench-growth.png (data: $growth)"
else
  echo
  echo "gnuplot is not installed (apt-get install gnuplot-nox): no plot; data in $growth"
fi
