#!/usr/bin/env bash
# Builds the web page with emscripten and runs its test (page.test.js) for
# CTest, through the browser suites' runner. Without emscripten there is no
# page to test: that is a skip, or a failure when VELMORA_REQUIRE_BROWSER=1.
# Usage: run_page_test.sh PAGE_BUILD_DIR GOLDEN_CASES_DIR
set -euo pipefail

readonly WHAT="web page test"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repository="$(cd "$here/../.." && pwd)"
# shellcheck source=../browser/unavailable.sh
source "$repository/tests/browser/unavailable.sh"

if [[ $# -ne 2 ]]; then
  echo "usage: run_page_test.sh PAGE_BUILD_DIR GOLDEN_CASES_DIR" >&2
  exit 2
fi
page_build=$1
cases=$2

status=0
build_output="$(bash "$repository/web/build.sh" "$page_build" 2>&1)" || status=$?
# web/build.sh ends with the same status as a skip when a tool is missing.
if [[ $status -eq "$SKIP_EXIT_CODE" ]]; then
  unavailable "$WHAT" "$(tail -n 1 <<<"$build_output")"
elif [[ $status -ne 0 ]]; then
  echo "$build_output"
  echo "$WHAT: the page did not build" >&2
  exit 1
fi

exec bash "$repository/tests/browser/run_node_test.sh" "$WHAT" "$here/page.test.js" "$page_build/velmora.html" "$cases"
