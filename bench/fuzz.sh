#!/usr/bin/env bash
# Measures how fast fuzz_run, the fuzzer of the whole run, goes through a
# fixed set of inputs: its seed corpus and made-up question files of 1, 100
# and 500 records, each input run over and over in one process. fuzz_run is
# built as .ci/fuzz.sh builds it (clang, ASan, UBSan and coverage), so these
# are the speeds of CI's bounded fuzzing. A campaign's own runs per second
# are no measure of the harness: they follow what the corpus grows into, and
# a faster fuzzer soon reaches longer inputs. Prints figures, never fails on
# them; says so and stops when clang is missing.
#
# Environment: VELMORA_BENCH_BUILD (build directory, default build-bench/).
set -euo pipefail
# shellcheck source=bench/build.sh
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

readonly fuzz_build="$build_dir/fuzz"
readonly work="$build_dir/fuzz-bench-work"
# Runs of each input: enough for a reading of a few hundred milliseconds.
readonly sizes=(1 100 500)
readonly runs_by_size=(20000 1000 200)
readonly seed_runs=2000

build() {
  bench_build "$repo" "$build_dir" fuzz-bench velmora velmora_make_questions
  local log="$build_dir/fuzz-build.log"
  echo "Building fuzz_run with clang, ASan and UBSan in $fuzz_build ..."
  if ! { CC=clang CXX=clang++ cmake -S "$repo" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
           -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_SANITIZE=ON &&
         cmake --build "$fuzz_build" -j "$(nproc)" --target fuzz_run; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz-bench: the build failed (log above, also in $log)" >&2
    exit 1
  fi
}

# Runs fuzz_run runs times on each of the inputs, in the current directory;
# prints the milliseconds that libFuzzer reports for them all together.
replay_ms() {
  local runs="$1"
  shift
  "$fuzz_build/fuzz/fuzz_run" -runs="$runs" "$@" 2>&1 |
    awk '/^Executed .* in [0-9]+ ms$/ { total += $(NF - 1) } END { print total + 0 }'
}

# The bytes of every file that one run of the tool writes for the question
# file.
site_bytes() {
  local dir="$work/site"
  rm -rf "$dir" && mkdir "$dir"
  (cd "$dir" && "$build_dir/velmora" "$1" >/dev/null)
  du -cb "$dir"/* | tail -n 1 | cut -f 1
}

report() {
  local what="$1" runs="$2" ms="$3" bytes="${4:-}"
  local per_second=$((runs * 1000 / (ms > 0 ? ms : 1)))
  if [[ -n "$bytes" ]]; then
    printf '%-24s %8d %8d %12d %10.1f\n' "$what" "$runs" "$ms" "$per_second" \
      "$(echo "$bytes * $per_second / 1000000" | bc -l)"
  else
    printf '%-24s %8d %8d %12d %10s\n' "$what" "$runs" "$ms" "$per_second" -
  fi
}

main() {
  if ! command -v clang++ >/dev/null; then
    echo "fuzz-bench: not measured: clang++ is not installed (apt-get install clang)"
    return
  fi
  build
  rm -rf "$work"
  mkdir -p "$work"
  cd "$work"
  echo
  echo "== fuzz_run on fixed inputs, each run over and over in one process"
  printf '%-24s %8s %8s %12s %10s\n' input runs ms runs/s "pages MB/s"
  local seeds=("$repo"/fuzz/corpus/fuzz_run/*)
  report "seed corpus (${#seeds[@]} files)" $((seed_runs * ${#seeds[@]})) "$(replay_ms "$seed_runs" "${seeds[@]}")"
  local k
  for k in "${!sizes[@]}"; do
    local count="${sizes[$k]}" runs="${runs_by_size[$k]}"
    local questions="$work/questions-$count.txt"
    "$build_dir/bench/velmora_make_questions" "$count" "$questions"
    # fuzz_run's input starts with two bytes that say how the tool is
    # started; two zeros: the name typed at the prompt, no options.
    local input="$work/input-$count"
    { printf '\0\0'; cat "$questions"; } >"$input"
    local label="$count records"
    [[ "$count" -eq 1 ]] && label="1 record"
    report "$label" "$runs" "$(replay_ms "$runs" "$input")" "$(site_bytes "$questions")"
  done
}

main "$@"
