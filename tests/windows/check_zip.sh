#!/usr/bin/env bash
# Makes the Windows zip with cpack, unpacks it as a teacher would, and checks
# what it holds: the expected files and nothing else, programs that import
# only DLLs every Windows has, the web page, a quick start in Shift_JIS and a
# README in ASCII, both with CR LF, and a velmora.exe that, run where it lies
# on the sample questions, writes a site byte-identical to the Linux build's;
# its velmora-check.exe finds the sample sound and refuses a device name.
#
# Usage: check_zip.sh WINE CPACK_CONFIG OBJDUMP LINUX_VELMORA PROGRAM...
#   PROGRAM...  the names of the programs the zip must hold (velmora.exe ...)
set -euo pipefail

if [[ $# -lt 5 ]]; then
  echo "usage: $0 WINE CPACK_CONFIG OBJDUMP LINUX_VELMORA PROGRAM..." >&2
  exit 2
fi
wine=$1 cpack_config=$2 objdump=$3 linux_velmora=$4
shift 4
programs=("$@")
if [[ ! -x "$linux_velmora" ]]; then
  echo "FAIL: no Linux velmora to compare with ('$linux_velmora'); configure with" \
    "-DVELMORA_LINUX_TOOL=PATH (make windows-test does)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

(cd "$work" && cpack --config "$cpack_config" -G ZIP -B "$work/package" >cpack.log) ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
zips=("$work"/package/velmora-*-win64.zip)
if [[ ${#zips[@]} -ne 1 || ! -f "${zips[0]}" ]]; then
  echo "FAIL: cpack made no single velmora-VERSION-win64.zip: ${zips[*]}"
  exit 1
fi
zip=${zips[0]}
top=$(basename -- "$zip" .zip)
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")

# Exactly these files, in one folder named like the zip.
expected_list=$(printf '%s\n' "${programs[@]}" LICENSE.txt QUICKSTART-ja.txt README.txt questions.txt study-questions.txt velmora.html |
  sed "s|^|$top/|" | LC_ALL=C sort)
actual_list=$(cd "$work/unpacked" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ "$actual_list" != "$expected_list" ]]; then
  fail "the zip holds other files than expected"
  diff <(echo "$expected_list") <(echo "$actual_list") | sed 's/^/  /' || true
fi
folder=$work/unpacked/$top

for program in "${programs[@]}"; do
  [[ -f "$folder/$program" ]] || { fail "the zip has no $program"; continue; }
  dlls=$("$objdump" -p "$folder/$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' |
    LC_ALL=C sort -u | tr '\n' ' ')
  case $dlls in
    "kernel32.dll msvcrt.dll " | "kernel32.dll " ) ;;
    *) fail "$program imports more than KERNEL32 and msvcrt: $dlls" ;;
  esac
done

# The texts for Notepad: every line ends in CR LF. Bytes, not characters: in
# a UTF-8 locale a Shift_JIS byte matches no class.
check_windows_text() {
  local name=$1
  if LC_ALL=C grep -q $'[^\r]$' "$folder/$name" || LC_ALL=C grep -q '^$' "$folder/$name" ||
    [[ "$(tail -c 2 "$folder/$name" | od -An -c | tr -d ' ')" != '\r\n' ]]; then
    fail "$name has a line that does not end in CR LF"
  fi
}
check_windows_text QUICKSTART-ja.txt
check_windows_text README.txt
check_windows_text LICENSE.txt
if ! iconv -f SHIFT_JIS -t UTF-8 "$folder/QUICKSTART-ja.txt" >/dev/null 2>&1; then
  fail "QUICKSTART-ja.txt is not Shift_JIS"
fi
LC_ALL=C grep -q '[^ -~'$'\r'']' "$folder/README.txt" && fail "README.txt is not plain ASCII"
grep -q 'velmora-check.exe' "$folder/README.txt" || fail "README.txt does not tell of velmora-check.exe"
grep -qi '^<!doctype html>' "$folder/velmora.html" || fail "velmora.html is not the web page (make web)"
source_dir=$(dirname -- "$0")/../..
cmp -s "$folder/LICENSE.txt" <(LC_ALL=C sed 's/$/\r/' "$source_dir/LICENSE") ||
  fail "LICENSE.txt is not the licence with CR LF"
cmp -s "$folder/questions.txt" "$source_dir/examples/questions.txt" || fail "questions.txt is not the sample"
cmp -s "$folder/study-questions.txt" "$source_dir/examples/study-questions.txt" ||
  fail "study-questions.txt is not the study sample"

# The unpacked velmora.exe, run beside the sample as a teacher runs it, and the
# Linux build on the same file, each in a directory of its own.
mkdir "$work/linux"
cp -- "$folder/questions.txt" "$work/linux/"
(cd "$work/linux" && "$linux_velmora" questions.txt >"$work/linux.out") ||
  fail "the Linux velmora failed on the sample"
cp -R -- "$folder" "$work/windows"
(cd "$work/windows" && "$wine" ./velmora.exe questions.txt >"$work/windows.out") ||
  fail "the unpacked velmora.exe failed on the sample"
for program in "${programs[@]}" LICENSE.txt QUICKSTART-ja.txt README.txt study-questions.txt velmora.html; do
  rm -f -- "$work/windows/$program"
done
if ! diff -r -- "$work/linux" "$work/windows" >"$work/site.diff"; then
  fail "the site differs from the Linux build's"
  head -n 20 "$work/site.diff" | sed 's/^/  /'
fi
if [[ $(ls "$work/linux" | wc -l) -lt 60 ]]; then
  fail "the Linux run wrote too few files to compare: $(ls "$work/linux" | wc -l)"
fi
if ! cmp -s <(LC_ALL=C sed -z 's/\n/\r\n/g' "$work/linux.out") "$work/windows.out"; then
  fail "the console output is not the Linux build's with CR LF line ends"
fi

# The checker finds the sample sound, and says so in Japanese on the
# console of code page 932 that wine gives it here: "30 問、誤りはありません"
# in Shift_JIS.
check_status=0
(cd "$folder" && "$wine" ./velmora-check.exe questions.txt >"$work/check.out") || check_status=$?
sound_sample=$'questions.txt: 30 \x96\xE2\x81\x41\x8C\xEB\x82\xE8\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\r'
if [[ $check_status -ne 0 || "$(LC_ALL=C cat "$work/check.out")" != "$sound_sample" ]]; then
  fail "velmora-check.exe on the sample: status $check_status, output: $(cat -A "$work/check.out")"
fi

# A device name is no question file: the checker refuses it at once with
# status 2, in one line about that name, as velmora does, where it once
# checked NUL as an empty file and waited at COM1.
for device in NUL COM1; do
  check_status=0
  (cd "$folder" && timeout 60 "$wine" ./velmora-check.exe "$device" </dev/null >"$work/device.out") ||
    check_status=$?
  if [[ $check_status -ne 2 || $(wc -l <"$work/device.out") -ne 1 ]] ||
    ! LC_ALL=C grep -q "^$device: " "$work/device.out"; then
    fail "velmora-check.exe $device: status $check_status, output: $(cat -A "$work/device.out")"
  fi
done

if [[ $failures -gt 0 ]]; then
  echo "check_zip: $failures check(s) failed"
  exit 1
fi
echo "check_zip: $top holds ${programs[*]} and its site matches the Linux build's"
