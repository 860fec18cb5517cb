# Sourced by the bench scripts: the Release build of what they time, a temporary folder, and
# the timing of whole processes. Every timed command starts after a `sync`, so that no command
# pays for the dirty pages another left (ext4 commits them with the next flush).

# Configures and builds the Release build in the folder $1 (made absolute), the targets after
# it (all when none). Sets build_dir and cli.
bench_build() {
  build_dir=$(realpath -m "$1")
  shift
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALLYHAWK_SANITIZE=OFF -DTALLYHAWK_TESTS=OFF >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$build_dir" -j2 --target "$@" >/dev/null
  else
    cmake --build "$build_dir" -j2 >/dev/null
  fi
  cli=$build_dir/tallyhawk
}

# Makes the temporary folder $work, removed when the script ends.
bench_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Syncs, then appends to the file $1 the milliseconds the command after it takes, its output
# discarded.
time_ms() {
  local into=$1 start end
  shift
  sync
  start=$EPOCHREALTIME
  "$@" >/dev/null
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }' >>"$into"
}

# The median of the numbers in the file $1, one a line.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
