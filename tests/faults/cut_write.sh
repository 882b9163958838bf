#!/usr/bin/env bash
# Writes that fail part-way: a file size limit (RLIMIT_FSIZE) cuts every file
# that would grow past it. With SIGXFSZ ignored the write fails with EFBIG
# instead of killing the tool, as a full disk would. Every cut file must be
# reported, the run must end with status 2, and every file that fits must be
# complete.
# Usage: cut_write.sh VELMORA_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"

readonly KIB=1024

# Two records whose answer text is long enough that an answer page outgrows
# 2 KiB while a question page, which does not show the answer, stays below.
write_long_answer_questions() {
  local answer
  answer=$(printf '(B) %0200d' 0)  # the line stays within one piece
  printf '%s\r\n' \
    "1//She has //postpone//postponed//postponing//postpones//$answer//verb form" \
    "2//It //is//are//was//were//$answer//be verb" >"$1"
}

# Runs velmora in directory $1 with files limited to $2 KiB (bash's unit for
# ulimit -f), SIGXFSZ ignored so that the limit shows as a failed write. The
# limit would cut the console output too if it went to a file, so it goes
# through a pipe, with the error stream.
run_with_file_limit() {
  local dir=$1 limit_kib=$2
  set +e
  (cd "$dir" && trap '' XFSZ && ulimit -f "$limit_kib" && exec "$velmora") <<<questions.txt 2>&1 |
    cat >"$work/raw_console"
  status=${PIPESTATUS[0]}
  set -e
  : >"$work/stderr"  # merged into the console above
  sed 's/^Input File = //' "$work/raw_console" >"$work/console"
}

case_name="answer pages cut at 2 KiB"
dir="$work/two_kib"
mkdir "$dir"
write_long_answer_questions "$dir/questions.txt"
run_with_file_limit "$dir" 2
expect_status 2
expect_file_messages "Cannot Write lexon-001a.html" "Cannot Write lexon-002a.html"
# EFBIG, as the limit makes the write fail.
expect_message "velmora: lexon-001a.html: File too large"
expect_message "velmora: lexon-002a.html: File too large"
expect_message "Question Counts = 002"
expect_entries "$dir" questions.txt lexon-001q.html lexon-001a.html lexon-002q.html lexon-002a.html \
  index.html english.css
for page in lexon-001q.html lexon-002q.html index.html; do expect_complete_page "$dir/$page"; done
expect_stylesheet "$dir/english.css"
for page in lexon-001a.html lexon-002a.html; do
  size=$(stat -c %s "$dir/$page")
  [[ "$size" -le $((2 * KIB)) ]] || fail "$case_name: $page has $size bytes, above the limit"
  if tail -c 9 "$dir/$page" | grep -Fq '</html>'; then fail "$case_name: $page was not cut"; fi
done
pass

case_name="nothing fits"
dir="$work/zero"
mkdir "$dir"
write_questions "$dir/questions.txt"
run_with_file_limit "$dir" 0
expect_status 2
expect_file_messages \
  "Cannot Write lexon-001q.html" "Cannot Write lexon-001a.html" \
  "Cannot Write lexon-002q.html" "Cannot Write lexon-002a.html" \
  "Cannot Write lexon-003q.html" "Cannot Write lexon-003a.html" \
  "Cannot Write index.html" "Cannot Write english.css"
expect_message "Question Counts = 003"
expect_entries "$dir" questions.txt lexon-001q.html lexon-001a.html lexon-002q.html lexon-002a.html \
  lexon-003q.html lexon-003a.html index.html english.css
pass
