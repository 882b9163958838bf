#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, runs each one for a
# bounded time on a copy of its seed corpus, and fails on any finding. Then
# reports the union line coverage of the four targets over the library they
# link: the targets are built again for llvm-cov in BUILD_DIR/coverage and
# run once over the corpora that fuzzing grew (.ci/fuzz_coverage.pl says
# what is counted). The goal is 95 %; the report does not fail below it, since
# a corpus grown for a bounded time varies from run to run.
# Usage: .ci/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
# Environment: VELMORA_REQUIRE_ALL=1 fails when llvm-cov and llvm-profdata
# are missing, instead of saying that coverage was not measured.
set -euo pipefail

readonly TARGETS=(fuzz_reader fuzz_run fuzz_check fuzz_convert)
readonly RSS_LIMIT_MB=2048

usage() {
  echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
  exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
build_dir=$1
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_SANITIZE=ON
cmake --build "$build_dir" -j "$jobs" --target "${TARGETS[@]}"

# Everything a run leaves (corpus growth, any crash input) stays in one place
# that is removed at the end, unless a finding needs keeping.
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz.XXXXXX")
keep_work=false
cleanup() {
  if [[ "$keep_work" == false ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

failed=()
for target in "${TARGETS[@]}"; do
  corpus="$work/$target/corpus"
  artifacts="$work/$target/artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp "$source_dir/fuzz/corpus/$target/"* "$corpus/"
  log="$work/$target/log"
  echo "== $target: ${seconds}s"
  status=0
  "$build_dir/fuzz/$target" \
    -max_total_time="$seconds" -rss_limit_mb="$RSS_LIMIT_MB" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1 || status=$?
  # "Done N runs" ends a clean run; after a finding only the final stats
  # tell how far it got.
  runs=$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1 || true)
  if [[ -z "$runs" ]]; then
    runs="$(grep -Eo 'number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -n 1 || true) runs"
  fi
  echo "   $runs (exit status $status)"
  if [[ $status -ne 0 ]] || compgen -G "$artifacts/*" >/dev/null; then
    failed+=("$target")
    echo "   FINDING in $target; last lines of its log:"
    grep -Ev '^(#|")' "$log" | tail -n 40 | sed 's/^/   | /'
    for artifact in "$artifacts"/*; do
      [[ -e "$artifact" ]] || continue
      echo "   input: $artifact"
      # Only the first 20 lines of the dump: head on od's output would end
      # od with SIGPIPE, and pipefail would end this script with it.
      head -c 320 "$artifact" | od -A d -t x1z -v | sed 's/^/   | /'
    done
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  keep_work=true
  echo "fuzzing found problems in: ${failed[*]} (inputs and logs kept in $work)"
  exit 1
fi
echo "fuzzing found nothing"

# The LLVM tools of the clang that built the targets: a profile is read only
# by the tools of its own version.
llvm_tool() {
  local name=$1 version candidate
  version=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
  for candidate in "$name-$version" "/usr/lib/llvm-$version/bin/$name" "$name"; do
    if command -v "$candidate" >/dev/null; then
      echo "$candidate"
      return
    fi
  done
}
llvm_profdata=$(llvm_tool llvm-profdata)
llvm_cov=$(llvm_tool llvm-cov)
if [[ -z "$llvm_profdata" || -z "$llvm_cov" ]]; then
  echo "coverage: not measured: llvm-profdata or llvm-cov is missing (apt-get install llvm)"
  [[ "${VELMORA_REQUIRE_ALL:-0}" != 1 ]] || exit 1
  exit 0
fi

echo "== coverage of the library by the grown corpora"
coverage_build="$build_dir/coverage"
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$coverage_build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_FUZZ_COVERAGE=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$coverage_build" -j "$jobs" --target "${TARGETS[@]}" >/dev/null
profiles="$work/profiles"
mkdir -p "$profiles"
objects=()
for target in "${TARGETS[@]}"; do
  # -runs=0 runs every input of the corpus once and stops.
  LLVM_PROFILE_FILE="$profiles/$target.profraw" "$coverage_build/fuzz/$target" -runs=0 \
    -rss_limit_mb="$RSS_LIMIT_MB" "$work/$target/corpus" >"$work/$target/coverage.log" 2>&1
  objects+=(-object "$coverage_build/fuzz/$target")
done
"$llvm_profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"
# The first -object is the binary llvm-cov takes as its positional argument.
"$llvm_cov" export -format=lcov -instr-profile "$profiles/merged.profdata" "${objects[@]:1}" \
  >"$profiles/lines.lcov" 2>/dev/null
"$llvm_cov" export -format=text -skip-expansions -instr-profile "$profiles/merged.profdata" "${objects[@]:1}" \
  >"$profiles/functions.json" 2>/dev/null
perl "$source_dir/.ci/fuzz_coverage.pl" "$source_dir" "$profiles/lines.lcov" "$profiles/functions.json"
