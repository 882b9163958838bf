#!/usr/bin/env bash
# Files the tool may not touch: an output directory it cannot write to, an
# existing page it may not replace, a question file it may not read.
# Permissions do not stop root, so as root the tool is run as an
# unprivileged user; where that cannot be arranged the test is skipped. A
# case whose fault cannot be arranged here skips alone; the others still run.
# Usage: permissions.sh VELMORA_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"

readonly UNPRIVILEGED_ID=65534  # nobody / nogroup

# The command prefix that runs the tool without privileges, in $unprivileged.
unprivileged=()
if [[ "$(id -u)" -eq 0 ]]; then
  command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
  unprivileged=(setpriv --reuid="$UNPRIVILEGED_ID" --regid="$UNPRIVILEGED_ID" --clear-groups --)
  # The user must reach the binary; a copy in the scratch directory can.
  cp -- "$velmora" "$work/velmora"
  chmod 755 "$work/velmora"
  velmora="$work/velmora"
  "${unprivileged[@]}" test -x "$velmora" || skip "an unprivileged user cannot run $velmora"
fi
owner=$(if [[ "$(id -u)" -eq 0 ]]; then echo "$UNPRIVILEGED_ID"; else id -u; fi)

# True when the unprivileged user can create a file in directory $1.
can_create_in() {
  "${unprivileged[@]}" touch "$1/.probe" 2>/dev/null && rm -f -- "$1/.probe"
}

output_directory_not_writable() {
  case_name="output directory not writable"
  dir="$work/read_only_dir"
  mkdir "$dir"
  write_questions "$work/questions.txt"
  chmod 644 "$work/questions.txt"
  chmod 555 "$dir"
  if can_create_in "$dir"; then skip "the user can write in a mode 555 directory; the fault cannot be arranged"; fi
  run_velmora "$dir" "$work/questions.txt" "${unprivileged[@]}"
  expect_status 2
  expect_file_messages \
    "Cannot Create lexon-001q.html" "Cannot Create lexon-001a.html" \
    "Cannot Create lexon-002q.html" "Cannot Create lexon-002a.html" \
    "Cannot Create lexon-003q.html" "Cannot Create lexon-003a.html" \
    "Cannot Create index.html" "Cannot Create english.css"
  expect_causes \
    "velmora: lexon-001q.html: Permission denied" "velmora: lexon-001a.html: Permission denied" \
    "velmora: lexon-002q.html: Permission denied" "velmora: lexon-002a.html: Permission denied" \
    "velmora: lexon-003q.html: Permission denied" "velmora: lexon-003a.html: Permission denied" \
    "velmora: index.html: Permission denied" "velmora: english.css: Permission denied"
  expect_message "Question Counts = 003"
  expect_entries "$dir"
  pass
}

existing_page_not_replaceable() {
  case_name="existing page not replaceable"
  dir="$work/protected_page"
  mkdir "$dir"
  chown "$owner" "$dir"
  write_questions "$dir/questions.txt"
  echo "kept from an earlier run" >"$dir/lexon-002a.html"
  chmod 444 "$dir/lexon-002a.html"
  chown 0 "$dir/lexon-002a.html" 2>/dev/null || true  # as root: not the user's to change
  cp -- "$dir/lexon-002a.html" "$work/kept"
  run_velmora "$dir" questions.txt "${unprivileged[@]}"
  expect_status 2
  expect_file_messages "Cannot Create lexon-002a.html"
  expect_causes "velmora: lexon-002a.html: Permission denied"
  expect_message "Question Counts = 003"
  expect_entries "$dir" questions.txt lexon-001q.html lexon-001a.html lexon-002q.html lexon-002a.html \
    lexon-003q.html lexon-003a.html index.html english.css
  cmp -s "$work/kept" "$dir/lexon-002a.html" || fail "$case_name: the protected page was changed"
  for page in lexon-001q.html lexon-001a.html lexon-002q.html lexon-003q.html lexon-003a.html index.html; do
    expect_complete_page "$dir/$page"
  done
  expect_stylesheet "$dir/english.css"
  pass
}

question_file_not_readable() {
  case_name="question file not readable"
  dir="$work/unreadable_input"
  mkdir "$dir"
  chown "$owner" "$dir"
  write_questions "$dir/questions.txt"
  chmod 000 "$dir/questions.txt"
  if "${unprivileged[@]}" test -r "$dir/questions.txt"; then skip "the user can read a mode 000 file"; fi
  run_velmora "$dir" questions.txt "${unprivileged[@]}"
  expect_status 1
  expect_message "Cannot find the file name. >> questions.txt"
  expect_causes "velmora: questions.txt: Permission denied"
  expect_no_message "Question Counts"
  expect_no_message "Done..."
  expect_entries "$dir" questions.txt
  pass
}

run_case output_directory_not_writable
run_case existing_page_not_replaceable
run_case question_file_not_readable
finish
