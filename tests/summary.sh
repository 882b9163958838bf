#!/usr/bin/env bash
# Runs a CTest command, shows its output, and ends with one line that says
# whether the tests passed and, loudly, whether every test ran: each skipped
# test is named with the reason it printed, and each test registered
# disabled (one meant for another system or build, such as a golden case of
# the Windows build or the package check of a sanitizer build) is named as
# not for this build. The exit status is CTest's; with
# VELMORA_REQUIRE_ALL=1 (as CI sets it) a skipped test fails the run too, so
# that a machine lacking a tool can never pass for one that tested everything.
# Usage: tests/summary.sh BUILD_DIR ctest ARGS...
set -uo pipefail

build_dir="$1"
shift
output="$(mktemp)"
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}

mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$output")
mapfile -t disabled < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Disabled)$/\1/p' "$output")
log="$build_dir/Testing/Temporary/LastTest.log"

# The first line of test $1's output that tells why it skipped.
skip_reason() {
  [[ -f "$log" ]] || return 0
  awk -v name="$1" '
    $0 ~ "^[0-9]+/[0-9]+ Test: " && $3 == name { inside = 1; next }
    inside && /^<end of output>/ { exit }
    inside && tolower($0) ~ /skip/ { print; exit }
  ' "$log"
}

verdict="every test passed"
[[ "$status" -eq 0 ]] || verdict="TESTS FAILED (see above)"
if [[ ${#skipped[@]} -gt 0 && "${VELMORA_REQUIRE_ALL:-}" == 1 && "$status" -eq 0 ]]; then
  status=1
  verdict="FAILED: VELMORA_REQUIRE_ALL=1 and a test was skipped"
fi
echo
for name in "${disabled[@]}"; do
  echo "NOT FOR THIS BUILD: $name"
done
if [[ ${#skipped[@]} -eq 0 && ${#disabled[@]} -eq 0 ]]; then
  echo "==== $verdict; every test ran: nothing was skipped ===="
elif [[ ${#skipped[@]} -eq 0 ]]; then
  echo "==== $verdict; nothing was skipped; ${#disabled[@]} test(s) of another system or build did not run (see the NOT FOR THIS BUILD lines above) ===="
else
  for name in "${skipped[@]}"; do
    reason="$(skip_reason "$name")"
    echo "SKIPPED: $name${reason:+: $reason}"
  done
  echo "==== $verdict, but ${#skipped[@]} TEST(S) SKIPPED: NOT EVERYTHING WAS TESTED (see the SKIPPED lines above) ===="
fi
exit "$status"
