# shellcheck shell=bash
# Sourced by the benchmark scripts: the repository, the build directory, the
# build and the readings of valgrind's output that they share.

# The build directory is VELMORA_BENCH_BUILD, by default build-bench/ in the
# repository; the scripts that source this file use both names.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
readonly repo
# shellcheck disable=SC2034
readonly build_dir="${VELMORA_BENCH_BUILD:-$repo/build-bench}"

# bench_build REPO BUILD_DIR NAME TARGET...
# builds the targets in Release in BUILD_DIR, with the benchmarks and without
# tests, fuzzers or sanitizers; the log goes to BUILD_DIR/NAME-build.log and
# is shown, with an error, when the build fails.
bench_build() {
  local source_dir="$1" out_dir="$2" name="$3"
  shift 3
  local log="$out_dir/$name-build.log"
  mkdir -p "$out_dir"
  echo "Building in Release in $out_dir ..."
  if ! { cmake -S "$source_dir" -B "$out_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON \
           -DVELMORA_TESTS=OFF -DVELMORA_FUZZ=OFF -DVELMORA_SANITIZE=OFF &&
         cmake --build "$out_dir" -j "$(nproc)" --target "$@"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$name: the build failed (log above, also in $log)" >&2
    exit 1
  fi
}

# The user-space instructions that the callgrind output file $1 counts.
callgrind_total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }

# The most heap, requested and allocator overhead, in the massif output file $1.
massif_peak() {
  awk -F= '/^mem_heap_B=/ { heap = $2 } /^mem_heap_extra_B=/ { if (heap + $2 > most) most = heap + $2 }
           END { print most + 0 }' "$1"
}

# PASS when $1 is 1 (a target met), else MISS.
verdict() { if [[ "$1" -eq 1 ]]; then echo PASS; else echo MISS; fi; }
