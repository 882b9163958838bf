#!/usr/bin/env bash
# Runs a node test of the browser suites for CTest, in the engine that
# VELMORA_ENGINE names when it is set (engines.js). Without a node that can
# run the drivers, or without that engine or its driver, there is nothing to
# run it with: that is a skip, or a failure when VELMORA_REQUIRE_BROWSER=1.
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
if [[ -n "${VELMORA_ENGINE:-}" ]] &&
  ! engine_problem="$(node "$here/engines.js" missing "$VELMORA_ENGINE")"; then
  unavailable "$what in $VELMORA_ENGINE" "$engine_problem"
fi

exec node --test-reporter=spec "$@"
