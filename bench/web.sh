#!/usr/bin/env bash
# Measures the web page, velmora.html, in headless Chromium over file://: its
# size, how soon it is ready to take a file, how long velmora's check and
# build of a 500-question file take in it (from choosing the file to the
# site checked and built), how long the zip of that site takes, and how
# long and how large that zip is at each of fflate's levels. Each is the
# median of fresh page loads. Targets: at most 400,000 bytes, ready within
# 150 ms, check and build within 20 ms, zip within 40 ms. Builds the page
# and the question file maker in the benchmark's build directory; prints
# figures with PASS or MISS, never fails on them. Without
# emscripten, playwright-core (tests/browser) or Chromium it says so and
# measures nothing.
#
# Environment: VELMORA_BENCH_BUILD (build directory, default build-bench/),
# VELMORA_BENCH_PAGE_ROUNDS (page loads, default 11).
set -euo pipefail
# shellcheck source=bench/build.sh
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

readonly rounds="${VELMORA_BENCH_PAGE_ROUNDS:-11}"
readonly count=500
readonly work="$build_dir/web-bench-work"
readonly page_build="$build_dir/web"

echo "== the web page (velmora.html) in headless Chromium"
status=0
page_log="$(bash "$repo/web/build.sh" "$page_build" 2>&1)" || status=$?
if [[ $status -ne 0 ]]; then
  echo "$page_log" | tail -n 5
  echo "web bench: the page could not be built: nothing measured"
  exit 0
fi
bench_build "$repo" "$build_dir" web-bench velmora_make_questions
mkdir -p "$work"
questions="$work/questions-$count.txt"
"$build_dir/bench/velmora_make_questions" "$count" "$questions"

node "$repo/bench/web.js" "$page_build/velmora.html" "$questions" "$rounds"
