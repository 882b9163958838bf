#!/usr/bin/env bash
# velmora.exe in a console window of its own, as Explorer starts it:
#   drop       a question file dropped on it: its full path is the one
#              argument;
#   typed      a double-click, and a path into another folder typed at the
#              prompt;
#   two-drops  two question files dropped at once.
# Under wine a process on a terminal is alone on its console as after a
# drop, so velmora.exe runs here on a pseudo-terminal (script), started in
# one folder (velmora.exe's own, for a double-click) with the files in
# others, named with blanks as Windows folders often are. A site must be in
# its question file's folder, the run must say where, and the window must
# wait for Enter, which is typed until it ends.
# Usage: check_window.sh WINE VELMORA_EXE QUESTIONS ROUTE
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 WINE VELMORA_EXE QUESTIONS drop|typed|two-drops" >&2
  exit 2
fi
wine=$1 exe=$(realpath -- "$2") questions=$3 route=$4
for tool in script perl timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/started here" "$work/my site" "$work/other site"
cp -- "$questions" "$work/my site/questions.txt"
cp -- "$questions" "$work/other site/questions.txt"
# Explorer gives the path as Windows names it; wine's drive Z: is /.
windows_name() { local unix="$1"; printf 'Z:%s' "${unix//\//\\}"; }
windows_folder=$(windows_name "$work/my site")

arguments=() typed=""
case $route in
  drop) arguments=("$windows_folder\\questions.txt") ;;
  typed) typed="..\\my site\\questions.txt" ;;  # typed with its blank, as "Copy as path" gives it
  two-drops) arguments=("$windows_folder\\questions.txt" "$(windows_name "$work/other site")\\questions.txt") ;;
  *) echo "unknown route $route" >&2; exit 2 ;;
esac
# The terminal must not echo what is typed below into what the window shows.
command="stty -echo; $(printf '%q ' "$wine" "$exe" "${arguments[@]}")"

# The typing ends with a broken pipe once the window has closed; the status
# is the program's, which script passes on.
status=0
(cd "$work/started here" &&
  { (if [[ -n $typed ]]; then printf '"%s"\r' "$typed"; fi; while sleep 1; do printf '\r'; done) |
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
shows() {
  local line
  for line in "$@"; do
    grep -qF -- "$line" "$work/console.txt" || fail "the window does not show: $line"
  done
}
nothing_in() {
  local folder
  for folder in "$@"; do
    if [[ -n "$(ls -A "$work/$folder" | grep -vx questions.txt)" ]]; then
      fail "files in $folder: $(ls -A "$work/$folder" | head -n 3 | tr '\n' ' ')"
    fi
  done
}

if [[ $route == two-drops ]]; then
  # wine runs the program as on a Japanese Windows (code page 932), but its
  # console on a terminal passes each byte through as a Latin-1 character:
  # turned back into those bytes, the Shift_JIS reads as Japanese again. The
  # window wraps the long line at its width, between the two bytes of a
  # character, so the rows are joined first.
  tr -d '\n' <"$work/console.txt" | iconv -f UTF-8 -t ISO-8859-1 | iconv -f CP932 -t UTF-8 >"$work/console.ja" ||
    fail "the window does not show Shift_JIS"
  mv -- "$work/console.ja" "$work/console.txt"
  [[ $status -eq 1 ]] || fail "exit status $status, expected 1"
  shows "問題ファイルは 1 つずつドロップしてください。2 個のファイルが一度にドロップされましたが" \
    "Press Enter to close this window."
  grep -qF "Usage:" "$work/console.txt" && fail "the window shows the usage line"
  nothing_in "started here" "my site" "other site"
else
  [[ $status -eq 0 ]] || fail "exit status $status"
  if [[ $route == drop ]]; then
    shows "Input File = $windows_folder\\questions.txt"
  else
    shows "Input File = "
  fi
  shows "Question Counts = 030" "Done..." "Open $windows_folder\\index.html in a browser." \
    "Press Enter to close this window."
  for page in index.html english.css lexon-001q.html lexon-030a.html; do
    [[ -f "$work/my site/$page" ]] || fail "no $page beside the question file"
  done
  nothing_in "started here" "other site"
fi

if [[ $failures -gt 0 ]]; then
  echo "the window showed:"
  sed 's/^/  /' "$work/console.txt"
  echo "check_window $route: $failures check(s) failed"
  exit 1
fi
echo "check_window $route: the window showed what it should, and the files are where they should be"
