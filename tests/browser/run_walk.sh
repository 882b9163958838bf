#!/usr/bin/env bash
# Runs the browser walk (walk.test.js) for CTest. Without a node that can run
# playwright-core there is no walk to run: that is a skip, or a failure when
# VELMORA_REQUIRE_BROWSER=1.
# Usage: run_walk.sh VELMORA QUESTION_FILE [--phone]
set -euo pipefail

readonly SKIP_EXIT_CODE=77  # CTest's SKIP_RETURN_CODE for this test
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: run_walk.sh VELMORA QUESTION_FILE [--phone]" >&2
  exit 2
fi

if ! node_problem="$(bash "$here/check_node.sh")"; then
  if [[ "${VELMORA_REQUIRE_BROWSER:-}" == 1 ]]; then
    echo "browser walk: $node_problem, and VELMORA_REQUIRE_BROWSER=1 requires it" >&2
    exit 1
  fi
  echo "browser walk skipped: $node_problem"
  exit "$SKIP_EXIT_CODE"
fi

exec node --test-reporter=spec "$here/walk.test.js" "$@"
