#!/usr/bin/env bash
# Measures velmora-check against velmora on the same question files: the
# user-space instructions of one run of each (callgrind, the same on every
# machine), the median wall time of interleaved runs, and the checker's heap
# at the smallest and the largest file. Target: checking a file costs less
# than building its site, in both measures, and the checker's heap does not
# grow with the file. Builds in Release in the benchmark's build directory;
# prints figures, never fails on them.
#
# Environment: VELMORA_BENCH_BUILD (build directory, default build-bench/),
# VELMORA_BENCH_ROUNDS (timed runs of each program, default 31).
set -euo pipefail
# shellcheck source=bench/build.sh
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

readonly rounds="${VELMORA_BENCH_ROUNDS:-31}"
readonly sizes=(1 500)
readonly work="$build_dir/check-bench-work"
readonly programs=(velmora velmora-check velmora_make_questions)

build() { bench_build "$repo" "$build_dir" check-bench "${programs[@]}"; }

questions() { echo "$work/questions-$1.txt"; }

# Runs velmora on the question file of count lines in a fresh directory,
# with the command before it (empty, or valgrind and its options).
run_velmora() {
  local count="$1" dir="$work/site"
  shift
  rm -rf "$dir" && mkdir "$dir"
  (cd "$dir" && "$@" "$build_dir/velmora" "$(questions "$count")" >/dev/null)
}

run_check() {
  local count="$1"
  shift
  "$@" "$build_dir/check/velmora-check" "$(questions "$count")" >/dev/null
}

# The user-space instructions of one run of program (velmora or check).
instructions() {
  local program="$1" count="$2" out="$work/callgrind-$1-$2.out"
  "run_$program" "$count" valgrind --tool=callgrind --callgrind-out-file="$out" 2>/dev/null
  callgrind_total "$out"
}

# The checker's heap peak (requested and allocator overhead) on count lines.
check_heap() {
  local out="$work/massif-$1.out"
  run_check "$1" valgrind --tool=massif --massif-out-file="$out" 2>/dev/null
  massif_peak "$out"
}

now_ns() { date +%s%N; }

# Median wall time in microseconds of rounds runs of each program on count
# lines, the two interleaved so that both meet the same machine.
median_times() {
  local count="$1" i start
  local velmora_times=() check_times=()
  for ((i = 0; i < rounds; i++)); do
    start=$(now_ns); run_velmora "$count"; velmora_times+=($((($(now_ns) - start) / 1000)))
    start=$(now_ns); run_check "$count"; check_times+=($((($(now_ns) - start) / 1000)))
  done
  printf '%s\n' "${velmora_times[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p"
  printf '%s\n' "${check_times[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p"
}

main() {
  build
  rm -rf "$work" && mkdir -p "$work"
  local count
  for count in "${sizes[@]}"; do
    "$build_dir/bench/velmora_make_questions" "$count" "$(questions "$count")"
  done
  local largest="${sizes[${#sizes[@]} - 1]}" smallest="${sizes[0]}"
  echo "velmora-check on the $largest-line file says: $("$build_dir/check/velmora-check" "$(questions "$largest")" | tail -n 1)"

  echo
  echo "== wall time, median of $rounds interleaved runs (microseconds, process start included)"
  local times velmora_us check_us
  mapfile -t times < <(median_times "$largest")
  velmora_us=${times[0]} check_us=${times[1]}
  printf '%8s  %12s %12s\n' lines velmora velmora-check
  printf '%8d  %12d %12d\n' "$largest" "$velmora_us" "$check_us"
  echo "$(verdict $((check_us < velmora_us)))  checking $largest lines takes less wall time than building their site"

  echo
  echo "== counted by valgrind (callgrind: user-space instructions; massif: the checker's heap peak)"
  if ! command -v valgrind >/dev/null; then
    echo "MISS  not measured: valgrind is not installed (apt-get install valgrind)"
    return
  fi
  local velmora_instructions check_instructions small_heap large_heap
  velmora_instructions=$(instructions velmora "$largest")
  check_instructions=$(instructions check "$largest")
  small_heap=$(check_heap "$smallest")
  large_heap=$(check_heap "$largest")
  printf '%8s  %14s %14s %14s\n' lines velmora velmora-check "check heap B"
  printf '%8d  %14s %14s %14d\n' "$smallest" - - "$small_heap"
  printf '%8d  %14d %14d %14d\n' "$largest" "$velmora_instructions" "$check_instructions" "$large_heap"
  echo "$(verdict $((check_instructions < velmora_instructions)))  instructions to check $largest lines:" \
    "$((check_instructions * 100 / velmora_instructions))% of velmora's run on them"
  echo "$(verdict $((large_heap <= small_heap)))  the checker's heap peak at $largest lines over $smallest:" \
    "$((large_heap - small_heap)) B (target: 0 B)"
}

main "$@"
