#!/usr/bin/env bash
# The league site and the history at a year of a busy server: 100,000 players and 36,500
# Adversarial games of 16 (bench/sample_history.cc), every command a whole process of the Release
# build, each beside its floor measured in the same run, `sync` before every timed command:
#
#   - the full build (`site --out` into an empty folder) beside reading every history entry once
#     plus writing the site's bytes once into as many files (cp -r of the built site);
#   - the update after one 16-player game (`site --out` over the built site, as `record --site`
#     runs it) beside the recording pass of that game (`record --once`);
#   - `history --type Adversarial NAME` beside `list` of the same stats file, as a rule and as
#     the first read after a game (the one that lists the history's entries to check its index);
#   - the peak memory of the full build (/usr/bin/time -v).
#
# Usage: bench/site_run.sh [build directory] [players] [games] [full builds]
#        (defaults: build-bench, 100000, 36500, 1). Takes a quarter of an hour on a shared
#        two-core VM; needs about 1.5 GB in $TMPDIR per full build.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
players=${2:-100000}
games=${3:-36500}
full_builds=${4:-1}
source "$source_dir/bench/timing.sh"
bench_build "${1:-$source_dir/build-bench}" tallyhawk sample_history
bench_work
dir=$work/league
mkdir -p "$dir/game"

echo "generating $games games of $players players..." >&2
"$build_dir/bench/sample_history" "$players" "$games" "$dir"
# The first reader builds the history's index, as the first `history` after an upgrade does.
"$cli" -C "$dir" history --type Adversarial player1 >/dev/null

read_history() { find "$dir/Tallyhawk.history" -name '*.game' -exec cat {} + >/dev/null; }
# A 16-player game of players already known and one new, as the game writes it.
put_game() {
  local n=$1
  awk -v n="$n" -v p="$players" 'BEGIN {
    printf "Type:   Adversarial \r\nMap: Embassy \r\nRounds: 1 \r\nTime: 10:00 \r\n"
    printf "Server: Local \r\nOptions: none \r\nPlayers: 16 \r\n"
    for (i = 1; i <= 16; ++i) {
      name = i == 16 ? "newcomer" n : "player" int((n * 7919 + i * 6113) % p)
      printf "--------\r\nPlayer %d \r\nTeam: Red \r\nStatus Code:    %d \r\n", i, i % 4
      printf "Player Name:   %s \r\nNumber of Kills:   %d \r\n", name, (n + i) % 9
      printf "Hit Percentage:   %d \r\nRounds Fired:          %d \r\n", 20 + i, 100 + i
      printf "Rounds Taken:          %d \r\nWeapon: MP5 \r\nKit: Assault \r\nEnd \r\n", 10 + i
    }
  }' >"$dir/game/incoming"
  touch -d '-1 minute' "$dir/game/incoming"
  mv "$dir/game/incoming" "$dir/game/RSResults0.log"
}

echo "full build beside its floor (each into a folder of its own: removing 150,000 files takes longer than building them)..." >&2
: >"$work/full" && : >"$work/floor"
for rep in $(seq "$full_builds"); do
  time_ms "$work/full" "$cli" -C "$dir" site --out "site-$rep"
  : >"$work/read" && : >"$work/copy"
  time_ms "$work/read" read_history
  time_ms "$work/copy" cp -r "$dir/site-$rep" "$work/copy-$rep"
  echo "$(cat "$work/read") + $(cat "$work/copy")" | bc >>"$work/floor"
done
/usr/bin/time -v "$cli" -C "$dir" site --out site 2>"$work/time-v" >/dev/null
peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time-v")
site_files=$(find "$dir/site" -type f | wc -l)
site_mb=$(du -sm "$dir/site" | cut -f1)

echo "the update after one game, 5 games, beside their recording passes..." >&2
: >"$work/pass" && : >"$work/update"
for n in 1 2 3 4 5; do
  put_game "$n"
  time_ms "$work/pass" "$cli" -C "$dir" record --once --game-dir game
  time_ms "$work/update" "$cli" -C "$dir" site --out site
done

echo "history NAME beside list, the first read after each of 5 more games..." >&2
: >"$work/history-first" && : >"$work/list-first"
for n in 6 7 8 9 10; do
  put_game "$n"
  "$cli" -C "$dir" record --once --game-dir game >/dev/null
  time_ms "$work/history-first" "$cli" -C "$dir" history --type Adversarial player4242
  time_ms "$work/list-first" "$cli" -C "$dir" list --type Adversarial
done

echo "history NAME beside list, 7 times..." >&2
: >"$work/history" && : >"$work/list"
for rep in 1 2 3 4 5 6 7; do
  time_ms "$work/history" "$cli" -C "$dir" history --type Adversarial player4242
  time_ms "$work/list" "$cli" -C "$dir" list --type Adversarial
done

row() { printf '%-46s %10s  %-34s %7s  %-10s %s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ok() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "yes" : "NO") }'; }
full=$(median "$work/full") floor=$(median "$work/floor")
pass=$(median "$work/pass") update=$(median "$work/update")
history=$(median "$work/history") list=$(median "$work/list")
history_first=$(median "$work/history-first") list_first=$(median "$work/list-first")
echo
echo "$players players, $games games; the site: $site_files files, $site_mb MB"
row "figure (wall-clock medians, whole processes)" "measured" "reference" "ratio" "target" "met"
r=$(ratio "$full" "$floor")
row "site, full build, ms" "$full" "read history + write site $floor ms" "${r}x" "<= 3x" "$(ok "$r" 3)"
r=$(ratio "$update" "$pass")
row "site, update after one 16-player game, ms" "$update" "its recording pass $pass ms" "${r}x" "<= 10x" "$(ok "$r" 10)"
r=$(ratio "$history" "$list")
row "history NAME, ms" "$history" "list of the same file $list ms" "${r}x" "<= 2x" "$(ok "$r" 2)"
r=$(ratio "$history_first" "$list_first")
row "history NAME, first read after a game, ms" "$history_first" "list of the same file $list_first ms" "${r}x" "" ""
row "site, full build, peak memory, MB" "$((peak_kb / 1024))" "" "" "" ""
