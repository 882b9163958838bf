#!/usr/bin/env bash
# Runs a node test of the browser suites for CTest. Without a node that can
# run playwright-core there is nothing to run it with: that is a skip, or a
# failure when VELMORA_REQUIRE_BROWSER=1. The test itself skips in the same
# way when Chromium or playwright-core is missing.
# Usage: run_node_test.sh WHAT TEST_SCRIPT ARGS...
#   WHAT names the test in the line that says why it did not run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=unavailable.sh
source "$here/unavailable.sh"

if [[ $# -lt 2 ]]; then
  echo "usage: run_node_test.sh WHAT TEST_SCRIPT ARGS..." >&2
  exit 2
fi
what=$1
shift

if ! node_problem="$(bash "$here/check_node.sh")"; then
  unavailable "$what" "$node_problem"
fi

exec node --test-reporter=spec "$@"
