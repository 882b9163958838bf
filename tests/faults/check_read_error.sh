#!/usr/bin/env bash
# velmora-check when reading a question file fails part-way (a failing disk,
# a network share that goes away): strace makes the file's first read fail.
# The file is named as unreadable with the reason the read gave, no summary
# of a half-read file is printed, the next file is still checked, the
# reason is told once more on standard error, and the exit status is 2. Skipped where strace is missing or may not trace.
# Usage: check_read_error.sh VELMORA_CHECK_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"
readonly checker=$velmora

need_strace

case_name="read error in one of two files"
write_questions "$work/failing.txt"
write_questions "$work/sound.txt"
status=0
(cd "$work" && exec setsid --wait strace -qq -o "$work/trace" -P failing.txt -e trace=read -e inject=read:error=EIO \
  "$checker" failing.txt sound.txt) >"$work/console" 2>"$work/stderr" || status=$?
grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected: $(cat "$work/trace")"
expect_status 2
printf '%s\n' "failing.txt: cannot be read: Input/output error" "sound.txt: 3 questions, no problems" \
  >"$work/expected"
cmp -s "$work/expected" "$work/console" || fail "$case_name: the report was
$(cat "$work/console")
expected
$(cat "$work/expected")"
expect_causes "velmora-check: failing.txt: Input/output error"
pass
