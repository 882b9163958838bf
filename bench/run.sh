#!/usr/bin/env bash
# Benchmarks whole runs of velmora against the floor, the least that writing
# the same files can cost, on a memory file system and on the disk's; counts
# the tool's own instructions per record and its heap with valgrind; then
# runs the micro-benchmarks of its inner steps. Builds in Release in its own
# build directory; prints figures, never fails on them: a target that is
# missed shows as MISS.
#
# Environment: VELMORA_BENCH_BUILD (build directory, default build-bench/
# in the repository), VELMORA_BENCH_ROUNDS (rounds per size, default 31),
# VELMORA_BENCH_MICRO_TIME (seconds per micro-benchmark, default 0.2).
set -euo pipefail
# shellcheck source=bench/build.sh
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

readonly rounds="${VELMORA_BENCH_ROUNDS:-31}"
readonly micro_time="${VELMORA_BENCH_MICRO_TIME:-0.2}"
readonly sizes=(1 100 500)
# The question files, the packs and the runs on the disk's file system live
# here; it is emptied at the start of every benchmark.
readonly work="$build_dir/bench-work"
# Targets: the tool's user-space instructions per record (callgrind, which
# counts the same on every machine), and its wall time over the floor's at
# the largest size, on tmpfs, where creating a file costs least and the
# tool's own work shows most, and on the disk's file system.
# The run's own checks of the question file (its warnings on standard
# error) are counted in: that is what a run costs.
readonly most_instructions_per_record=3000
# A run on one record is mostly start-up: the C runtime before main (the
# programs are linked statically, so no dynamic loader), then one page pair.
readonly most_instructions_one_record=120000
# At most the floors' time, on both file systems and against both floors.
readonly most_ratio_tmpfs=1.00
readonly most_ratio_disk=1.00
# The same counts for the tool as it was before its file was split once and
# its pages gathered as chunks (commit 3dd9714: linked dynamically, every
# pass reading the file anew, the checks on standard error already made),
# shown beside today's; callgrind counts alike on every machine. "quiet" is
# a run with -q, which makes no checks.
readonly before_per_record=6856
readonly before_per_record_quiet=4326
readonly before_one_record=234048
# The floors the tool is timed against: one reads its pack as the tool reads
# its question file, one maps it.
readonly floors=(velmora_floor velmora_floor_mapped)
readonly programs=(velmora velmora_make_questions velmora_make_pack "${floors[@]}" velmora_bench_runner velmora_micro)

build() { bench_build "$repo" "$build_dir" bench "${programs[@]}"; }

# The files a run on a question file of count lines numbered 1 to count
# writes, in the order it writes them.
expected_names() {
  local count="$1" number
  for ((number = 1; number <= count; number++)); do
    printf 'lexon-%03dq.html\nlexon-%03da.html\n' "$number" "$number"
  done
  printf '%s\n' index.html english.css
}

# Writes the question file of count lines and packs what one run of the tool
# makes of it; prints the runner's RECORDS:QUESTIONS:PACK argument.
prepare_size() {
  local count="$1"
  local questions="$work/questions-$count.txt"
  local reference="$work/reference-$count"
  local pack="$work/pack-$count"
  local names
  "$build_dir/bench/velmora_make_questions" "$count" "$questions"
  mkdir "$reference"
  if ! (cd "$reference" && printf '%s\n' "$questions" | "$build_dir/velmora" >/dev/null); then
    echo "bench: velmora failed on $questions" >&2
    exit 1
  fi
  mapfile -t names < <(expected_names "$count")
  "$build_dir/bench/velmora_make_pack" "$reference" "$pack" "${names[@]}"
  rm -rf "$reference"
  printf '%s\n' "$count:$questions:$pack"
}

# Runs the tool, with the options that follow, on the question file of
# count lines under valgrind's tool (callgrind or massif), in a fresh
# directory; the figures go to out.
under_valgrind() {
  local tool="$1" count="$2" out="$3"
  shift 3
  local dir="$work/$tool-$count$*"
  mkdir "$dir"
  (cd "$dir" && printf '%s\n' "$work/questions-$count.txt" |
    valgrind --tool="$tool" --"$tool"-out-file="$out" "$build_dir/velmora" "$@" >/dev/null 2>"$out.log")
  rm -rf "$dir"
}

# The user-space instructions of one run on the question file of count
# lines, with the options that follow.
instructions_for() {
  local count="$1"
  shift
  local out="$work/callgrind-$count$*.out"
  under_valgrind callgrind "$count" "$out" "$@"
  callgrind_total "$out"
}

# The most heap that massif sees in use (requested and allocator overhead)
# during one run on the question file of count lines.
heap_peak_for() {
  local out="$work/massif-$1.out"
  under_valgrind massif "$1" "$out"
  massif_peak "$out"
}

# One row of the before-and-now table: the verdict (or blanks for a figure
# without a target), what is counted, the figure before, now, and the target.
figure_row() {
  printf '%-4s  %-46s %10s %10s %10s\n' "$@"
}

# Instructions per record and heap growth, from the smallest and the largest
# question file, with the run's checks and without (-q). valgrind runs the
# tool without address randomisation.
valgrind_targets() {
  local smallest="${sizes[0]}" largest="${sizes[${#sizes[@]} - 1]}"
  echo "Counted by valgrind (callgrind: user-space instructions; massif: heap in use, allocator overhead included):"
  if ! command -v valgrind >/dev/null; then
    echo "MISS  not measured: valgrind is not installed (apt-get install valgrind)"
    return
  fi
  local small large small_quiet large_quiet small_heap large_heap
  small=$(instructions_for "$smallest")
  large=$(instructions_for "$largest")
  small_quiet=$(instructions_for "$smallest" -q)
  large_quiet=$(instructions_for "$largest" -q)
  small_heap=$(heap_peak_for "$smallest")
  large_heap=$(heap_peak_for "$largest")
  local records=$((largest - smallest))
  local per_record=$(((large - small) / records)) per_record_quiet=$(((large_quiet - small_quiet) / records))
  printf '%8s  %14s %16s %14s\n' records instructions "with -q" "heap peak B"
  printf '%8d  %14d %16d %14d\n' "$smallest" "$small" "$small_quiet" "$small_heap" \
    "$largest" "$large" "$large_quiet" "$large_heap"
  echo
  figure_row "" "user-space instructions" before now target
  figure_row "$(verdict $((per_record <= most_instructions_per_record)))" \
    "per record, (at $largest - at $smallest) / $records" "$before_per_record" "$per_record" \
    "$most_instructions_per_record"
  figure_row "" "  of which the run's checks" "$((before_per_record - before_per_record_quiet))" \
    "$((per_record - per_record_quiet))" ""
  figure_row "" "  of which the rest of the run (-q)" "$before_per_record_quiet" "$per_record_quiet" ""
  figure_row "$(verdict $((small <= most_instructions_one_record)))" \
    "a run on $smallest record, start-up included" "$before_one_record" "$small" "$most_instructions_one_record"
  echo
  echo "$(verdict $((large_heap <= small_heap)))  heap peak at $largest records over $smallest records:" \
    "$((large_heap - small_heap)) B (target: 0 B)"
  echo "The per-function counts are in $work/callgrind-*.out (callgrind_annotate FILE)."
}

# Runs the whole-run benchmark with its runs in dir, once against each floor.
whole_runs() {
  local dir="$1" where="$2" most_ratio="$3" floor
  shift 3
  for floor in "${floors[@]}"; do
    echo
    echo "== whole runs on $where against $floor"
    "$build_dir/bench/velmora_bench_runner" --tool "$build_dir/velmora" --floor "$build_dir/bench/$floor" \
      --work "$dir" --rounds "$rounds" --most-ratio "$most_ratio" --where "$where against $floor" "$@"
  done
}

main() {
  build
  rm -rf "$work"
  mkdir -p "$work"
  local cases=() size
  for size in "${sizes[@]}"; do
    cases+=("$(prepare_size "$size")")
  done
  if [[ -d /dev/shm && -w /dev/shm ]]; then
    local shm
    shm=$(mktemp -d /dev/shm/velmora-bench.XXXXXX)
    whole_runs "$shm" "tmpfs (/dev/shm)" "$most_ratio_tmpfs" "${cases[@]}"
    rm -rf "$shm"
  else
    echo
    echo "MISS  not measured: /dev/shm is not a writable memory file system here"
  fi
  whole_runs "$work" "the disk's file system ($(df --output=fstype "$work" | tail -n 1))" "$most_ratio_disk" \
    "${cases[@]}"
  echo
  valgrind_targets
  echo
  echo "Micro-benchmarks (question file of 500 lines in memory, pages into /dev/null):"
  "$build_dir/bench/velmora_micro" --benchmark_min_time="$micro_time"
  echo
  echo "The question files and packs stay in $work for profiling."
}

main "$@"
