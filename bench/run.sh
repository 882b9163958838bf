#!/usr/bin/env bash
# Benchmarks whole runs of velmora against the floor, the least that writing
# the same files can cost, then runs the micro-benchmarks of its inner steps.
# Builds in Release in its own build directory; prints figures, never fails
# on them: a target that is missed shows as MISS.
#
# Environment: VELMORA_BENCH_BUILD (build directory, default build-bench/
# in the repository), VELMORA_BENCH_ROUNDS (rounds per size, default 15),
# VELMORA_BENCH_MICRO_TIME (seconds per micro-benchmark, default 0.2).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
readonly repo
readonly build_dir="${VELMORA_BENCH_BUILD:-$repo/build-bench}"
readonly rounds="${VELMORA_BENCH_ROUNDS:-15}"
readonly micro_time="${VELMORA_BENCH_MICRO_TIME:-0.2}"
readonly sizes=(1 100 500)
# The runs write into this directory, on the same file system for the tool
# and the floor; it is emptied at the start of every benchmark.
readonly work="$build_dir/bench-work"
readonly programs=(velmora velmora_make_questions velmora_make_pack velmora_floor velmora_bench_runner velmora_micro)

build() {
  local log="$build_dir/bench-build.log"
  mkdir -p "$build_dir"
  echo "Building in Release in $build_dir ..."
  if ! { cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
           -DVELMORA_TESTS=OFF -DVELMORA_FUZZ=OFF -DVELMORA_SANITIZE=OFF &&
         cmake --build "$build_dir" -j "$(nproc)" --target "${programs[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "bench: the build failed (log above, also in $log)" >&2
    exit 1
  fi
}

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

main() {
  build
  rm -rf "$work"
  mkdir -p "$work"
  local cases=() size
  for size in "${sizes[@]}"; do
    cases+=("$(prepare_size "$size")")
  done
  echo
  "$build_dir/bench/velmora_bench_runner" --tool "$build_dir/velmora" --floor "$build_dir/bench/velmora_floor" \
    --work "$work" --rounds "$rounds" "${cases[@]}"
  echo
  echo "Micro-benchmarks (question file of 500 lines in memory, pages into /dev/null):"
  "$build_dir/bench/velmora_micro" --benchmark_min_time="$micro_time"
  echo
  echo "The question files and packs stay in $work for profiling."
}

main "$@"
