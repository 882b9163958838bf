#!/usr/bin/env bash
# Reads the version resource and the icon back from each Windows program, as
# Explorer's Properties > Details would show them, and checks every text.
# Usage: check_resources.sh WINDRES VERSION LICENSE PROGRAM.exe...
#   VERSION  the version of project(); FILEVERSION gives its numbers, the
#            version texts the version as the title shows it ("%4.2f")
#   LICENSE  the licence, whose first line and copyright line the resource names
set -euo pipefail

if [[ $# -lt 4 ]]; then
  echo "usage: $0 WINDRES VERSION LICENSE PROGRAM.exe..." >&2
  exit 2
fi
windres=$1 version=$2 license=$3
# The version texts read as the program's title shows the version: 1.0 as 1.00.
shown_version=$(LC_ALL=C printf '%.2f' "$version")
shift 3
licence_name=$(head -n 1 -- "$license")
copyright=$(grep -m 1 '^Copyright (c) ' -- "$license")
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for program in "$@"; do
  name=$(basename -- "$program" .exe)
  if ! rc=$("$windres" -J coff -O rc -i "$program" 2>&1); then
    fail "$program: windres cannot read its resources: $rc"
    continue
  fi
  for value in \
    "\"ProductName\", \"Velmora\"" \
    "\"ProductVersion\", \"$shown_version\"" \
    "\"FileVersion\", \"$shown_version\"" \
    "\"InternalName\", \"$name\"" \
    "\"OriginalFilename\", \"$name.exe\"" \
    "\"LegalCopyright\", \"$copyright\"" \
    "\"Comments\", \"$licence_name: see LICENSE.txt\""; do
    grep -qF "VALUE $value" <<<"$rc" || fail "$name.exe: no VALUE $value"
  done
  grep -q '"FileDescription", "Velmora' <<<"$rc" || fail "$name.exe: no FileDescription"
  grep -qx " FILEVERSION ${version/./, }, 0, 0" <<<"$rc" ||
    fail "$name.exe: FILEVERSION is not $version: $(grep FILEVERSION <<<"$rc")"
  # One icon group, whose images run from the taskbar's 16 pixels to 256.
  grep -q 'Type: group icon' <<<"$rc" || fail "$name.exe: no icon"
  grep -qF '"\020\020\000\000"' <<<"$rc" || fail "$name.exe: no 16-pixel icon"
  grep -qF '"\000\000\000\000"' <<<"$rc" || fail "$name.exe: no 256-pixel icon"
done

if [[ $failures -gt 0 ]]; then
  echo "check_resources: $failures check(s) failed"
  exit 1
fi
echo "check_resources: $* carry the icon and version $version"
