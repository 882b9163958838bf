#!/usr/bin/env bash
# A question file dropped on velmora.exe in Explorer: the program starts with
# the file's full path as its one argument, in a console window of its own.
# Under wine a process on a terminal is alone on its console as after a
# drop, so velmora.exe runs here on a pseudo-terminal (script), started in
# one folder with the file in another, both named with blanks as Windows
# folders often are. The site must be in the file's folder, the run must say
# where, and the window must wait for Enter, which is typed until it ends.
# Usage: check_drop.sh WINE VELMORA_EXE QUESTIONS
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 WINE VELMORA_EXE QUESTIONS" >&2
  exit 2
fi
wine=$1 exe=$(realpath -- "$2") questions=$3
for tool in script perl timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/started here" "$work/my site"
cp -- "$questions" "$work/my site/questions.txt"
# Explorer gives the path as Windows names it; wine's drive Z: is /.
unix_folder="$work/my site"
windows_folder="Z:${unix_folder//\//\\}"
# The terminal must not echo the Enters typed below into what the window shows.
command="stty -echo; $(printf '%q ' "$wine" "$exe" "$windows_folder\\questions.txt")"

# The typing ends with a broken pipe once the window has closed; the status
# is the program's, which script passes on.
status=0
(cd "$work/started here" &&
  { (while sleep 1; do printf '\r'; done) |
    timeout 120 script -qec "$command" /dev/null >"$work/console.raw"
    exit "${PIPESTATUS[1]}"; }) || status=$?

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# What the window shows: wine draws the console with cursor moves, and a
# blank as a move one column on. The Enter typed may show after the last line
# (as ^J), so lines are looked for, not matched whole.
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' \
  "$work/console.raw" >"$work/console.txt"

[[ $status -eq 0 ]] || fail "exit status $status"
for line in "Input File = $windows_folder\\questions.txt" "Question Counts = 030" "Done..." \
  "Open $windows_folder\\index.html in a browser." "Press Enter to close this window."; do
  grep -qF -- "$line" "$work/console.txt" || fail "the window does not show: $line"
done
for page in index.html english.css lexon-001q.html lexon-030a.html; do
  [[ -f "$work/my site/$page" ]] || fail "no $page beside the dropped file"
done
if [[ -n "$(ls -A "$work/started here")" ]]; then
  fail "files in the folder it was started in: $(ls -A "$work/started here" | head -n 3 | tr '\n' ' ')"
fi

if [[ $failures -gt 0 ]]; then
  echo "the window showed:"
  sed 's/^/  /' "$work/console.txt"
  echo "check_drop: $failures check(s) failed"
  exit 1
fi
echo "check_drop: the site of a dropped file is beside it, and the window says where"
