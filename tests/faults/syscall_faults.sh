#!/usr/bin/env bash
# Faults of the question file that no file on disk can stage on cue: strace
# makes one chosen system call on that file fail, which is deterministic for
# a given binary. Skipped where strace is missing or may not trace.
#   - the file is opened and read once, so nothing can change it between the
#     two passes;
#   - reading fails at the first read, or part-way through a file that takes
#     several reads: either way nothing is written.
# Usage: syscall_faults.sh VELMORA_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"

need_strace

readonly QUESTIONS=questions.txt

# Runs velmora in directory $1 with strace tracing only the calls on the
# question file, with the strace options that follow.
run_traced() {
  local dir=$1
  shift
  run_velmora "$dir" "$QUESTIONS" setsid --wait strace -qq -o "$work/trace" -P "$QUESTIONS" "$@"
}

# The input-failure ending: exit status 1, the message, no count, no index.
expect_refused_input() {
  expect_status 1
  expect_message "$1"
  expect_no_message "Question Counts"
  expect_no_message "Done..."
}

case_name="question file opened once, whatever the passes"
dir="$work/opened_once"
mkdir "$dir"
write_questions "$dir/$QUESTIONS"
run_traced "$dir" -e trace=openat,open
expect_status 0
opens=$(grep -c -E '^open(at)?\(' "$work/trace" || true)
[[ "$opens" -eq 1 ]] || fail "$case_name: opened $opens times: $(cat "$work/trace")"
pass

case_name="read error at the first read"
dir="$work/first_read_error"
mkdir "$dir"
write_questions "$dir/$QUESTIONS"
run_traced "$dir" -e trace=read -e inject=read:error=EIO:when=1
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected"
expect_refused_input "Cannot Read $QUESTIONS"
expect_causes "velmora: $QUESTIONS: Input/output error"
expect_entries "$dir" "$QUESTIONS"
pass

case_name="read error part-way through the file"
dir="$work/later_read_error"
mkdir "$dir"
# Enough lines that the file takes several reads.
for ((n = 1; n <= 200; n++)); do
  printf '%d//Question %d has a gap //%0100d//b//c//d//(A) a//note\r\n' "$n" "$n" 0
done >"$dir/$QUESTIONS"
run_traced "$dir" -e trace=read
expect_status 0
reads=$(grep -c '^read(' "$work/trace" || true)
[[ "$reads" -ge 3 ]] || fail "$case_name: the file was read in $reads calls; no read falls part-way"
find "$dir" -mindepth 1 ! -name "$QUESTIONS" -delete
run_traced "$dir" -e trace=read -e inject=read:error=EIO:when=2
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected"
expect_refused_input "Cannot Read $QUESTIONS"
expect_causes "velmora: $QUESTIONS: Input/output error"
expect_entries "$dir" "$QUESTIONS"
pass
