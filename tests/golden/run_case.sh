#!/usr/bin/env bash
# Runs the velmora binary once in a fresh directory on one golden case and
# compares its exit status, its console output and every file it writes with
# the bytes kept in the case directory.
#
# Usage: run_case.sh [--runner PROGRAM] [--console-crlf] [--checker CHECK_BINARY] [--system NAME]
#                    VELMORA_BINARY CASE_DIR
#
# --runner starts the binary through PROGRAM (wine for velmora.exe);
# --checker names the velmora-check binary, which a case may run instead;
# --console-crlf expects every line end of the console output as CR LF, as a
# Windows console stream writes it, where the case's stdout file has LF;
# --system names the system the binary is built for, as CMake names it
# (Linux, the default, or Windows), for a case's stderr.windows below.
#
# CASE_DIR holds:
#   input/     question files copied into the run directory (optional)
#   setup.sh   run inside the run directory before the tool (optional), to put
#              obstacles in place such as a directory named like a page
#   program    velmora-check on its one line: the case runs the checker of
#              --checker instead of velmora (optional)
#   args       the tool's arguments, one a line, each used whole (optional;
#              none when absent or empty)
#   env        variables set for the tool, NAME=VALUE one a line (optional).
#              The locale is the case's own: without LC_ALL, LC_MESSAGES or
#              LANG here the tool runs in none, so English (under wine, on
#              an English Windows); LC_ALL=ja_JP.UTF-8 makes wine a Japanese
#              Windows, of code page 932
#   stdin      the tool's standard input (optional; empty when absent)
#   stdout     the expected console output, byte for byte
#   stderr     the expected standard error, byte for byte (optional; when
#              absent, standard error must be empty: a warning nobody
#              expected is a fault like a wrong line on the console)
#   stderr.windows  stands for stderr in a run of the Windows build, where
#              the line that tells why a file or a folder was refused
#              gives the system's own words, which are not glibc's
#              ("velmora: nowhere: File not found." under wine); optional,
#              for a case whose refusal the system words itself
#   status     the expected exit status
#   expected/  every file the run must leave, byte for byte (optional)
#   output_in  the folder of the run directory, named on its one line, that
#              expected/ stands for, when the run is told to write there
#              (optional; else the run directory itself)
#   like       the name of another case whose input/, stdin, expected/,
#              stdout and status stand for this case's own where it has none
#              (optional); a fault case is the same run with an obstacle in
#              the way, an argument case the same run started another way
# An expected file whose name setup.sh has taken with a directory or a link is
# the obstacle, not output, and is not compared. Besides the inputs, the expected files and what
# setup.sh made, the run directory must hold nothing afterwards.
set -euo pipefail

runner=()
console_crlf=false
checker=""
system=Linux
while [[ $# -gt 0 ]]; do
  case $1 in
    --runner) runner=("$2"); shift 2 ;;
    --console-crlf) console_crlf=true; shift ;;
    --checker) checker=$2; shift 2 ;;
    --system) system=$2; shift 2 ;;
    *) break ;;
  esac
done
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [--runner PROGRAM] [--console-crlf] [--checker CHECK_BINARY] [--system NAME] VELMORA_BINARY CASE_DIR" >&2
  exit 2
fi
binary=$(realpath -- "$1")
case_dir=$(realpath -- "$2")
if [[ -f "$case_dir/program" ]]; then
  program=$(tr -d '[:space:]' <"$case_dir/program")
  if [[ "$program" != velmora-check || -z "$checker" ]]; then
    echo "case $case_dir runs $program, which is not velmora-check given by --checker" >&2
    exit 2
  fi
  binary=$(realpath -- "$checker")
fi
if [[ ! -x "$binary" ]]; then
  echo "not an executable: $binary" >&2
  exit 2
fi
# Where each of input/, stdin and expected/ comes from: the case itself, else
# the case it is like.
base_dir=$case_dir
if [[ -f "$case_dir/like" ]]; then
  base_dir="$(dirname -- "$case_dir")/$(tr -d '[:space:]' <"$case_dir/like")"
  if [[ ! -d "$base_dir" || -f "$base_dir/like" ]]; then
    echo "case $case_dir is like $base_dir, which is not a plain case" >&2
    exit 2
  fi
fi
source_of() {
  if [[ -e "$case_dir/$1" ]]; then
    echo "$case_dir/$1"
  else
    echo "$base_dir/$1"
  fi
}
input_dir=$(source_of input)
stdin_source=$(source_of stdin)
expected_dir=$(source_of expected)
output_in=""  # prefix of every expected file's name in the run directory
if [[ -f "$case_dir/output_in" ]]; then
  output_in="$(head -n 1 -- "$case_dir/output_in")/"
fi
stdout_file=$(source_of stdout)
stderr_file=$case_dir/stderr
if [[ "$system" == Windows && -f "$case_dir/stderr.windows" ]]; then
  stderr_file=$case_dir/stderr.windows
fi
status_file=$(source_of status)
for required in "$stdout_file" "$status_file"; do
  if [[ ! -f "$required" ]]; then
    echo "case $case_dir has no $(basename -- "$required") file" >&2
    exit 2
  fi
done
args=()
if [[ -f "$case_dir/args" ]]; then
  mapfile -t args <"$case_dir/args"
fi
variables=()
if [[ -f "$case_dir/env" ]]; then
  mapfile -t variables <"$case_dir/env"
fi

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
run_dir="$scratch/run"  # the tool's working directory; results stay outside it
mkdir "$run_dir"

# Lists every entry below a directory (files, directories, links), one a line.
list_entries() {
  (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
}

if [[ -d "$input_dir" ]]; then
  cp -R -- "$input_dir/." "$run_dir/"
fi
if [[ -f "$case_dir/setup.sh" ]]; then
  (cd "$run_dir" && bash "$case_dir/setup.sh")
fi
list_entries "$run_dir" >"$scratch/before"
(cd "$run_dir" && find . -mindepth 1 \( -type d -o -type l \) -printf '%P\n' | LC_ALL=C sort) \
  >"$scratch/obstacles"

stdin_file=/dev/null
if [[ -f "$stdin_source" ]]; then
  stdin_file=$stdin_source
fi
status=0
# The locale is the case's own (see env above), so that the language of the
# warnings does not follow whoever runs the tests, nor the runner's.
(cd "$run_dir" && exec env -u LC_ALL -u LC_MESSAGES -u LANG "${variables[@]}" "${runner[@]}" "$binary" \
  "${args[@]}") <"$stdin_file" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Shows where two files differ: the differing lines with control characters
# made visible (cat -A shows CR as ^M and line ends as $), else the bytes.
show_difference() {
  local want="$1" got="$2"
  echo "  --- expected  +++ actual (cat -A)"
  diff <(cat -A -- "$want") <(cat -A -- "$got") | head -n 20 | sed 's/^/  /' || true
  echo "  first differing bytes (offset, expected octal, actual octal):"
  cmp -l -- "$want" "$got" 2>&1 | head -n 5 | sed 's/^/  /' || true
}

expected_status=$(tr -d '[:space:]' <"$status_file")
if [[ "$status" != "$expected_status" ]]; then
  fail "exit status $status, expected $expected_status"
fi

# Compares the console stream $1 (stdout or stderr) with the file $2 that
# holds what it should be; a console that ends its lines in CR LF gets them
# in the expected text too.
compare_console() {
  local stream="$1" want="$2"
  if $console_crlf; then
    LC_ALL=C sed -z 's/\n/\r\n/g' -- "$want" >"$scratch/$stream.expected"
    want=$scratch/$stream.expected
  fi
  if ! cmp -s -- "$want" "$scratch/$stream"; then
    fail "$stream differs"
    show_difference "$want" "$scratch/$stream"
  fi
}

compare_console stdout "$stdout_file"
if [[ ! -f "$stderr_file" ]]; then
  stderr_file=/dev/null
fi
compare_console stderr "$stderr_file"

: >"$scratch/expected"
if [[ -d "$expected_dir" ]]; then
  LC_ALL=C comm -23 <(list_entries "$expected_dir" | while IFS= read -r name; do
    printf '%s\n' "$output_in$name"; done | LC_ALL=C sort) "$scratch/obstacles" >"$scratch/expected"
fi
while IFS= read -r name; do
  if [[ -L "$run_dir/$name" || ! -f "$run_dir/$name" ]]; then
    fail "$name was not written as a regular file"
  elif ! cmp -s -- "$expected_dir/${name#"$output_in"}" "$run_dir/$name"; then
    fail "$name differs"
    show_difference "$expected_dir/${name#"$output_in"}" "$run_dir/$name"
  fi
done <"$scratch/expected"

if [[ -d "$input_dir" ]]; then
  while IFS= read -r name; do
    if [[ -f "$input_dir/$name" ]] && ! cmp -s -- "$input_dir/$name" "$run_dir/$name"; then
      fail "input $name was changed"
    fi
  done < <(list_entries "$input_dir")
fi

list_entries "$run_dir" >"$scratch/after"
while IFS= read -r name; do
  fail "unexpected file $name"
done < <(LC_ALL=C comm -23 "$scratch/after" <(LC_ALL=C sort -u "$scratch/before" "$scratch/expected"))

if [[ $failures -gt 0 ]]; then
  echo "$(basename -- "$case_dir"): $failures check(s) failed"
  exit 1
fi
echo "$(basename -- "$case_dir"): ok"
