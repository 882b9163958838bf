#!/usr/bin/env bash
# Builds the web page with emscripten and runs its test (page.test.js) for
# CTest, through the browser suites' runner. Without emscripten there is no
# page to test: that is a skip, or a failure when VELMORA_REQUIRE_BROWSER=1.
# Usage: run_page_test.sh PAGE_BUILD_DIR GOLDEN_CASES_DIR
set -euo pipefail

readonly SKIP_EXIT_CODE=77  # CTest's SKIP_RETURN_CODE for this test, and web/build.sh's for a missing tool
readonly WHAT="web page test"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(cd "$here/../.." && pwd)"

if [[ $# -ne 2 ]]; then
  echo "usage: run_page_test.sh PAGE_BUILD_DIR GOLDEN_CASES_DIR" >&2
  exit 2
fi
page_build=$1
cases=$2

status=0
build_output="$(bash "$repository/web/build.sh" "$page_build" 2>&1)" || status=$?
if [[ $status -eq "$SKIP_EXIT_CODE" ]]; then
  why="$(tail -n 1 <<<"$build_output")"
  if [[ "${VELMORA_REQUIRE_BROWSER:-}" == 1 ]]; then
    echo "$WHAT: $why, and VELMORA_REQUIRE_BROWSER=1 requires it" >&2
    exit 1
  fi
  echo "$WHAT skipped: $why"
  exit "$SKIP_EXIT_CODE"
elif [[ $status -ne 0 ]]; then
  echo "$build_output"
  echo "$WHAT: the page did not build" >&2
  exit 1
fi

exec bash "$repository/tests/browser/run_node_test.sh" "$WHAT" "$here/page.test.js" "$page_build/velmora.html" "$cases"
