#!/usr/bin/env bash
# A question file that is not a regular file, and a console that is not
# there or cannot be written: each must end as a failure, never as a run
# that reports success over lost or missing data.
#   - a pipe given as /dev/fd/N or /proc/self/fd/0, and a FIFO with one
#     writer, are refused before anything is written (only a regular file is
#     read: a pipe gives different bytes each time it is read, and opening a
#     FIFO can wait for ever for a writer);
#   - a page, index.html or english.css that exists as a FIFO (with or
#     without a reader), a socket or a device is refused as "Cannot Create"
#     at once and left as it was, while a symlink to a regular file is
#     written through as a plain page is;
#   - standard output on a full device ends with exit status 2;
#   - with standard output or input closed, the run's own files never take
#     their descriptor numbers.
# Usage: special_files.sh VELMORA_BINARY
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
start_test "$@"

# Long enough for any run here; a run that waits at a FIFO is stopped then.
readonly RUN_LIMIT_SECONDS=20

readonly NOT_REGULAR="Not a regular file (a pipe, a device or a socket)"

# The ending of a refused question file: exit status 1, the message and its
# cause, and nothing written into directory $2.
expect_refused() {
  expect_status 1
  expect_message "Cannot Read $1"
  expect_causes "velmora: $1: $NOT_REGULAR"
  expect_no_message "Question Counts"
  expect_entries "$2"
}

case_name="a pipe as /dev/fd/N"
dir="$work/pipe_fd"
mkdir "$dir"
status=0
(cd "$dir" && exec timeout "$RUN_LIMIT_SECONDS" "$velmora" <<<"/dev/fd/5" 5< <(write_questions /dev/stdout)) \
  >"$work/raw_console" 2>"$work/stderr" || status=$?
sed 's/^Input File = //' "$work/raw_console" >"$work/console"
expect_refused /dev/fd/5 "$dir"
pass

case_name="the rest of standard input as /proc/self/fd/0"
dir="$work/pipe_stdin"
mkdir "$dir"
status=0
{ echo /proc/self/fd/0; write_questions /dev/stdout; } |
  (cd "$dir" && exec timeout "$RUN_LIMIT_SECONDS" "$velmora") >"$work/raw_console" 2>"$work/stderr" || status=$?
sed 's/^Input File = //' "$work/raw_console" >"$work/console"
expect_refused /proc/self/fd/0 "$dir"
pass

case_name="a FIFO with one writer"
dir="$work/fifo"
mkdir "$dir" "$work/fifo_home"
mkfifo "$work/fifo_home/questions.fifo"
write_questions "$work/fifo_home/questions.fifo" &
writer=$!
run_velmora "$dir" "$work/fifo_home/questions.fifo" timeout "$RUN_LIMIT_SECONDS"
# The writer may still wait for a reader that never came.
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
[[ "$status" -ne 124 ]] || fail "$case_name: the run was still waiting after $RUN_LIMIT_SECONDS s"
expect_refused "$work/fifo_home/questions.fifo" "$dir"
pass

write_questions "$work/questions.txt"
readonly ALL_FILES=(lexon-001q.html lexon-001a.html lexon-002q.html lexon-002a.html
  lexon-003q.html lexon-003a.html index.html english.css)

# A run with a working console, whose files the others are compared with.
reference="$work/reference"
mkdir "$reference"
case_name="the reference run"
run_velmora "$reference" "$work/questions.txt"
expect_status 0
expect_entries "$reference" "${ALL_FILES[@]}"

# Every file in directory $1 must be the same as the reference run's.
expect_reference_files() {
  local name
  expect_entries "$1" "${ALL_FILES[@]}"
  for name in "${ALL_FILES[@]}"; do
    cmp -s "$reference/$name" "$1/$name" || fail "$case_name: $name differs from a normal run's"
  done
}

# Every output name that is not a regular file, in one run: a FIFO without a
# reader (an open for writing would wait for one for ever), a FIFO with a
# reader, a socket, a symlink to a device; and a symlink to a regular file
# outside the folder, which is written through.
case_name="page names that are not regular files"
dir="$work/special_pages"
mkdir "$dir" "$work/elsewhere"
mkfifo "$dir/lexon-002q.html" "$dir/lexon-002a.html"
exec {fifo_reader}<>"$dir/lexon-002a.html"  # read and write: opens at once, and is a reader
perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "$!\n"; bind($s, pack_sockaddr_un($ARGV[0])) or die "$!\n"' \
  "$dir/lexon-003q.html"
ln -s /dev/null "$dir/english.css"
echo "kept from an earlier run" >"$work/elsewhere/answer.html"
ln -s ../elsewhere/answer.html "$dir/lexon-001a.html"
run_velmora "$dir" "$work/questions.txt" timeout "$RUN_LIMIT_SECONDS"
[[ "$status" -ne 124 ]] || fail "$case_name: the run was still waiting after $RUN_LIMIT_SECONDS s"
expect_status 2
expect_file_messages "Cannot Create lexon-002q.html" "Cannot Create lexon-002a.html" \
  "Cannot Create lexon-003q.html" "Cannot Create english.css"
expect_causes "velmora: lexon-002q.html: $NOT_REGULAR" "velmora: lexon-002a.html: $NOT_REGULAR" \
  "velmora: lexon-003q.html: $NOT_REGULAR" "velmora: english.css: $NOT_REGULAR"
expect_message "Question Counts = 003"
expect_message "Done..."
[[ -p "$dir/lexon-002q.html" && -p "$dir/lexon-002a.html" ]] || fail "$case_name: a FIFO was replaced"
[[ -S "$dir/lexon-003q.html" ]] || fail "$case_name: the socket was replaced"
[[ -L "$dir/english.css" && "$(readlink "$dir/english.css")" == /dev/null ]] ||
  fail "$case_name: the symlink to /dev/null was replaced"
# Empty, the FIFO makes the read fail at once (it has a writer: our end).
written=$({ dd if="/dev/fd/$fifo_reader" iflag=nonblock bs=4096 count=1 2>/dev/null || true; } | wc -c)
[[ "$written" -eq 0 ]] || fail "$case_name: $written bytes were written into the FIFO that has a reader"
exec {fifo_reader}<&-
[[ -L "$dir/lexon-001a.html" ]] || fail "$case_name: the symlink to a regular file was replaced by a file"
cmp -s "$reference/lexon-001a.html" "$work/elsewhere/answer.html" ||
  fail "$case_name: the file behind the symlink is not the page a plain run writes"
for name in lexon-001q.html lexon-003a.html index.html; do
  cmp -s "$reference/$name" "$dir/$name" || fail "$case_name: $name differs from a normal run's"
done
pass

standard_output_on_a_full_device() {
  case_name="standard output on a full device"
  [[ -w /dev/full ]] || skip "$case_name: there is no writable /dev/full"
  dir="$work/full"
  mkdir "$dir"
  status=0
  (cd "$dir" && exec "$velmora" <<<"$work/questions.txt") >/dev/full 2>"$work/stderr" || status=$?
  expect_status 2
  expect_reference_files "$dir"
  pass
}
run_case standard_output_on_a_full_device

case_name="standard output closed"
dir="$work/stdout_closed"
mkdir "$dir"
status=0
(cd "$dir" && exec "$velmora" <<<"$work/questions.txt" >&-) 2>"$work/stderr" || status=$?
expect_status 0
expect_reference_files "$dir"
pass

case_name="standard input closed, typed name"
dir="$work/stdin_closed"
mkdir "$dir"
status=0
(cd "$dir" && exec "$velmora" <&-) >"$work/raw_console" 2>"$work/stderr" || status=$?
sed 's/^Input File = //' "$work/raw_console" >"$work/console"
expect_status 1
expect_message "Cannot find the file name. >> "
expect_entries "$dir"
pass

# Given as an argument, the name is not read from standard input, so a
# question file or page opened on descriptor 0 would go unnoticed in the
# result; only the descriptors the run's own files get can tell.
standard_input_closed_name_given() {
  case_name="standard input closed, name given"
  need_strace
  dir="$work/stdin_closed_argument"
  mkdir "$dir"
  status=0
  (cd "$dir" && exec setsid --wait strace -qq -f -e trace=open,openat -o "$work/opens" \
    bash -c 'exec "$0" "$1" <&-' "$velmora" "$work/questions.txt") >/dev/null 2>"$work/stderr" || status=$?
  expect_status 0
  expect_reference_files "$dir"
  low=$(grep -E '(questions\.txt|lexon-|index\.html|english\.css)' "$work/opens" | grep -E '= [0-2]$' || true)
  [[ -z "$low" ]] || fail "$case_name: a file of the run took a standard descriptor: $low"
  pass
}
run_case standard_input_closed_name_given

# A closed standard descriptor that cannot be filled with /dev/null (here
# the open fails as when the process may open no more files): the run must
# not start, since its own files would take the descriptor. It ends with
# exit status 2 before the question file is read, and writes nothing.
standard_descriptor_cannot_be_filled() {
  case_name="a closed standard output that cannot be filled"
  need_strace
  dir="$work/fill_fails"
  mkdir "$dir"
  status=0
  (cd "$dir" && exec setsid --wait strace -qq -f -P /dev/null -e trace=open,openat -e inject=open,openat:error=EMFILE \
    -o "$work/trace" bash -c 'exec "$0" "$1" >&-' "$velmora" "$work/questions.txt") 2>"$work/stderr" ||
    status=$?
  grep -q 'INJECTED' "$work/trace" || fail "$case_name: the fault was not injected: $(cat "$work/trace")"
  expect_status 2
  expect_entries "$dir"
  pass
}
run_case standard_descriptor_cannot_be_filled
finish
