# shellcheck shell=bash
# Sourced by the runners of the browser suites: how a test ends when a tool
# it needs is missing.
readonly SKIP_EXIT_CODE=77  # CTest's SKIP_RETURN_CODE for these tests

# unavailable WHAT WHY: ends the test WHAT, which cannot run because of WHY,
# as a skip, or as a failure when VELMORA_REQUIRE_BROWSER=1 requires it.
unavailable() {
  if [[ "${VELMORA_REQUIRE_BROWSER:-}" == 1 ]]; then
    echo "$1: $2, and VELMORA_REQUIRE_BROWSER=1 requires it" >&2
    exit 1
  fi
  echo "$1 skipped: $2"
  exit "$SKIP_EXIT_CODE"
}
