# shellcheck shell=bash
# Helpers shared by the fault tests; sourced, not run. Each test runs the
# built velmora the way a user would, with one fault arranged around it, and
# checks the console messages, the exit status and the files left behind.
set -euo pipefail

readonly SKIP_STATUS=77  # registered with CTest as SKIP_RETURN_CODE
case_name=""  # the case being checked, named in every failure

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skips the whole test, or, inside run_case, only the case.
skip() {
  echo "SKIP: $*" >&2
  exit "$SKIP_STATUS"
}

# Every traced run goes through `setsid --wait strace`: in a session and a
# process group of its own, the tracee, stopped by strace as it starts, is
# out of reach of the SIGHUP that the system sends a stopped process group
# when it is orphaned; a full CI run saw a traced checker killed by one.
# Skips the test, or inside run_case the case, unless strace is here and may
# trace. LeakSanitizer cannot work under a tracer, so it is turned off for
# the runs that follow; the other sanitizers still work. Whether strace may
# trace is a property of the machine, so one failed try on a loaded machine
# (seen once in CI, with no word from strace) does not decide it: it is
# asked up to STRACE_PROBES times, and a skip says what strace said last.
readonly STRACE_PROBES=3
need_strace() {
  command -v strace >/dev/null || skip "${case_name:+$case_name: }strace is missing"
  local probe said status
  for ((probe = 1; probe <= STRACE_PROBES; probe++)); do
    status=0
    said=$(setsid --wait strace -qq -o /dev/null true 2>&1) || status=$?
    if [[ $status -eq 0 ]]; then
      export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
      return 0
    fi
  done
  skip "${case_name:+$case_name: }strace cannot trace here (status $status${said:+: $said})"
}

skipped_cases=0  # cases that run_case saw skip

# Runs the case function $1 in a subshell, so that a case whose fault cannot
# be arranged here skips only itself and the cases after it still run; a
# failing case ends the test. errexit stays on inside the case; it is off
# only around it, so that the case's status can be taken.
run_case() {
  local status=0
  set +e
  (
    set -e
    "$1"
  )
  status=$?
  set -e
  if [[ "$status" -eq "$SKIP_STATUS" ]]; then
    skipped_cases=$((skipped_cases + 1))
  elif [[ "$status" -ne 0 ]]; then
    exit "$status"
  fi
}

# Ends a test that ran its cases with run_case: skipped when any case was,
# so that the test summary shows it.
finish() {
  [[ "$skipped_cases" -eq 0 ]] || exit "$SKIP_STATUS"
}

# Checks the argument count and makes a scratch directory $work, removed on
# exit; world-searchable so that an unprivileged run can reach into it.
start_test() {
  if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 VELMORA_BINARY" >&2
    exit 2
  fi
  velmora=$(realpath -- "$1")
  work=$(mktemp -d)
  trap 'rm -rf -- "$work"' EXIT
  chmod 755 "$work"
  case "$work" in
    *[[:space:]]*) skip "the scratch directory $work has blanks; the tool reads its name as one word" ;;
  esac
}

# Writes a small question file of three records to $1.
write_questions() {
  printf '%s\r\n' \
    '1//She has //postpone//postponed//postponing//postpones//(B) postponed//verb form' \
    '2//It //is//are//was//were//(A) is//be verb' \
    '3//They //go//goes//going//gone//(A) go//plural' >"$1"
}

# Runs velmora in directory $1, typing $2 at the prompt, with any further
# arguments as a command prefix (an environment wrapper, strace, setpriv).
# Leaves the exit status in $status and the console messages, one a line
# with the prompt taken off, in $work/console.
run_velmora() {
  local dir=$1 name=$2
  shift 2
  status=0
  (cd "$dir" && exec "$@" "$velmora" <<<"$name") >"$work/raw_console" 2>"$work/stderr" || status=$?
  sed 's/^Input File = //' "$work/raw_console" >"$work/console"
}

expect_status() {
  [[ "$status" -eq "$1" ]] || fail "$case_name: exit status $status, expected $1; console: $(cat "$work/console"); stderr: $(head -c 2000 "$work/stderr")"
}

expect_message() {
  grep -Fxq -- "$1" "$work/console" || fail "$case_name: no line '$1' on the console: $(cat "$work/console")"
}

expect_no_message() {
  if grep -Fq -- "$1" "$work/console"; then fail "$case_name: unexpected '$1' on the console"; fi
}

# Fails unless the text $2 is exactly the lines that follow, one an
# argument; $1 says what the text is.
expect_lines() {
  local what=$1 actual=$2 expected
  shift 2
  expected=$(printf '%s\n' "$@")
  [[ "$actual" == "$expected" ]] || fail "$case_name: $what were
$actual
expected
$expected"
}

# The messages that name files, in the order printed, must be exactly the
# arguments.
expect_file_messages() {
  expect_lines "file messages" "$(grep -E '^Cannot (Create|Write|Read) ' "$work/console" || true)" "$@"
}

# Standard error must hold exactly the lines that follow, each the cause of
# one refusal ("velmora: NAME: CAUSE"), in the order printed; strace's own
# notes, where it runs the tool, are no part of it.
expect_causes() {
  expect_lines "the lines on standard error" "$(grep -v '^strace: ' "$work/stderr" || true)" "$@"
}

# Directory $1 must hold exactly the names that follow.
expect_entries() {
  local dir=$1 expected actual
  shift
  expected=$(if [[ $# -gt 0 ]]; then printf '%s\n' "$@" | LC_ALL=C sort; fi)
  actual=$(cd "$dir" && find . -mindepth 1 -maxdepth 1 -printf '%P\n' | LC_ALL=C sort)
  [[ "$actual" == "$expected" ]] || fail "$case_name: $dir holds
$actual
expected
$expected"
}

# A page or the index written in full: it starts with the html start tag and
# ends with the end tag and CR LF.
expect_complete_page() {
  local file=$1
  [[ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" == "3c68746d6c3e0d0a" ]] ||
    fail "$case_name: $file does not start with <html> CR LF"
  [[ "$(tail -c 9 "$file" | od -An -tx1 | tr -d ' \n')" == "3c2f68746d6c3e0d0a" ]] ||
    fail "$case_name: $file does not end with </html> CR LF"
}

# english.css is the same three rules on every run; the font name in the
# last one is MS PGothic in Shift_JIS.
expect_stylesheet() {
  local rules='p {  font-size: 12px; color: #000000}\r\n'
  rules+='a {  font-size: 12px; color: #0000FF; text-decoration: none}\r\n'
  rules+='.bigword {  font-family: "Verdana", "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";'
  rules+=' font-size: 36pt; color: #000000}\r\n'
  # shellcheck disable=SC2059  # the rules are the format, for their escapes
  printf "$rules" >"$work/expected.css"
  cmp -s "$work/expected.css" "$1" || fail "$case_name: $1 is not the stylesheet"
}

pass() {
  echo "ok - $case_name"
}
