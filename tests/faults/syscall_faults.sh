#!/usr/bin/env bash
# Faults of the question file that no file on disk can stage on cue: strace
# makes one chosen system call on that file fail, which is deterministic for
# a given binary. Skipped where strace is missing or may not trace.
#   - the file is gone when the page pass opens it again;
#   - reading fails during the number pass;
#   - reading fails part-way through the page pass, after pages were written.
# Usage: syscall_faults.sh VELMORA_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"

command -v strace >/dev/null || skip "strace is missing"
strace -qq -o /dev/null true 2>/dev/null || skip "strace cannot trace here"
# LeakSanitizer cannot work under a tracer; the other sanitizers still do.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

readonly QUESTIONS=questions.txt

# Runs velmora in directory $1 with strace tracing only the calls on the
# question file, with the strace options that follow.
run_traced() {
  local dir=$1
  shift
  run_velmora "$dir" "$QUESTIONS" strace -qq -o "$work/trace" -P "$QUESTIONS" "$@"
}

# The input-failure ending: exit status 1, the message, no count, no index.
expect_refused_input() {
  expect_status 1
  expect_message "$1"
  expect_no_message "Question Counts"
  expect_no_message "Done..."
}

case_name="question file gone at the second opening"
dir="$work/vanished"
mkdir "$dir"
write_questions "$dir/$QUESTIONS"
run_traced "$dir" -e trace=openat -e inject=openat:error=ENOENT:when=2
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected: $(cat "$work/trace")"
expect_refused_input "Cannot find the file name. >> $QUESTIONS"
expect_entries "$dir" "$QUESTIONS"
pass

case_name="read error in the number pass"
dir="$work/number_pass_error"
mkdir "$dir"
write_questions "$dir/$QUESTIONS"
run_traced "$dir" -e trace=read -e inject=read:error=EIO:when=1
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected"
expect_refused_input "Cannot Read $QUESTIONS"
expect_entries "$dir" "$QUESTIONS"
pass

case_name="read error part-way through the page pass"
dir="$work/page_pass_error"
mkdir "$dir"
# Enough lines that the file takes several reads, so that pages are written
# before the failing one.
for ((n = 1; n <= 200; n++)); do
  printf '%d//Question %d has a gap //%0100d//b//c//d//(A) a//note\r\n' "$n" "$n" 0
done >"$dir/$QUESTIONS"
# A clean traced run shows how many reads the number pass makes; the second
# read of the page pass is made to fail.
run_traced "$dir" -e trace=openat,read
expect_status 0
reads_before=$(awk '/^openat/ { opened++ } /^read/ && opened == 1 { n++ } END { print n + 0 }' "$work/trace")
page_pass_reads=$(awk '/^openat/ { opened++ } /^read/ && opened == 2 { n++ } END { print n + 0 }' "$work/trace")
[[ "$page_pass_reads" -ge 3 ]] || skip "the page pass reads the file in $page_pass_reads calls; no read falls part-way"
find "$dir" -mindepth 1 ! -name "$QUESTIONS" -delete
run_traced "$dir" -e trace=read -e inject=read:error=EIO:when=$((reads_before + 2))
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected"
expect_refused_input "Cannot Read $QUESTIONS"
[[ ! -e "$dir/index.html" && ! -e "$dir/english.css" ]] || fail "$case_name: the index or stylesheet was written"
pages=("$dir"/lexon-*.html)
[[ -e "${pages[0]}" ]] || fail "$case_name: no page was written before the failing read"
for page in "${pages[@]}"; do expect_complete_page "$page"; done
# Pages come in pairs: the record whose piece was read has both or neither.
for question in "$dir"/lexon-*q.html; do
  [[ -e "${question%q.html}a.html" ]] || fail "$case_name: $question has no answer page"
done
pass
