#!/usr/bin/env bash
# Writes lib/encoding/cp932_table.cpp, the Unicode to code page 932 table of
# lib/encoding/shift_jis.cpp, on standard output. It asks glibc's iconv what
# every CP932 byte sequence reads as, then picks one sequence per character
# where several read the same, and adds the characters that Japanese editors
# write for a few CP932 characters (see kEditorForms below).
#   bash lib/encoding/make_cp932_table.sh > lib/encoding/cp932_table.cpp
# Needs only bash, iconv, od and awk, which every Debian machine has.
set -euo pipefail
export LC_ALL=C

# Every one-byte and two-byte sequence that could be a CP932 character, each
# followed by a line end. iconv -c drops what is no character and keeps the
# line end (a lead byte before LF is dropped alone), so output line k is what
# input line k reads as, or empty. The line end itself (0x0A) is left out and
# added as itself below.
candidates() {
  local b t
  local -a byte  # byte[b]: the printf escape of byte b
  for ((b = 0; b <= 0xFF; ++b)); do printf -v 'byte[b]' '\\x%02x' "$b"; done
  for ((b = 0; b <= 0xFF; ++b)); do
    ((b == 0x0A)) || printf "${byte[b]}\n"
  done
  for b in $(seq 129 159) $(seq 224 252); do
    for ((t = 0x40; t <= 0xFC; ++t)); do
      ((t == 0x7F)) || printf "${byte[b]}${byte[t]}\n"
    done
  done
}

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
candidates >"$work/candidates"
iconv -c -f CP932 -t UTF-32BE <"$work/candidates" >"$work/readings"

# One line per candidate: its bytes in hex (one or two bytes) and the code
# point it reads as, or nothing.
readings() {
  paste -d ' ' \
    <(od -An -v -tx1 "$work/candidates" | tr -s ' \n' '\n\n' | grep -v '^$' |
      awk '$1 == "0a" { print line; line = ""; next } { line = line $1 }') \
    <(od -An -v -tx1 -w4 "$work/readings" | tr -d ' ' |
      awk '$1 == "0000000a" { print code; code = ""; next } { code = substr($1, 3) }')
}

n_candidates=$(readings | wc -l)
n_readings=$(od -An -v -tx1 -w4 "$work/readings" | grep -c '00 00 00 0a')
if [[ "$n_candidates" != "$n_readings" ]]; then
  echo "make_cp932_table.sh: iconv gave $n_readings lines for $n_candidates sequences" >&2
  exit 1
fi

readings | awk '
function hex(s,   i, v) {
  v = 0
  for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
# Where several sequences read as one character, the one Windows writes for
# it: the lowest sequence, except that the NEC-selected IBM rows 0xED and
# 0xEE yield to the IBM rows 0xFA to 0xFC. So JIS X 0208 wins over the NEC
# row 13 (0x87), and the NEC row 13 over the IBM rows.
# (awk reads no hex constants: 60672 to 61183 is 0xED00 to 0xEEFF.)
function rank(code) { return (code >= 60672 && code <= 61183) ? code + 65536 : code }
function take(cp, code) {
  if (!(cp in best) || rank(code) < rank(best[cp])) best[cp] = code
}
BEGIN { take(10, 10) }
NF == 2 { take(hex($2), hex($1)) }
END {
  # Characters that Japanese editors (JIS-based ones, and macOS) write where
  # CP932 has another character of the same look: each goes to the sequence
  # of that look. Reading the pages back gives the CP932 character.
  n = split("301C 8160 WAVE DASH, written for the full-width tilde (U+FF5E)|" \
            "2016 8161 DOUBLE VERTICAL LINE, written for PARALLEL TO (U+2225)|" \
            "2212 817C MINUS SIGN, written for the full-width hyphen-minus (U+FF0D)|" \
            "00A2 8191 CENT SIGN, written for the full-width cent sign (U+FFE0)|" \
            "00A3 8192 POUND SIGN, written for the full-width pound sign (U+FFE1)|" \
            "00AC 81CA NOT SIGN, written for the full-width not sign (U+FFE2)|" \
            "2014 815C EM DASH, written for HORIZONTAL BAR (U+2015)|" \
            "00A5 818F YEN SIGN, written for the full-width yen sign (U+FFE5): 0x5C reads as a backslash", \
            forms, "|")
  for (i = 1; i <= n; ++i) {
    cp = hex(tolower(substr(forms[i], 1, 4)))
    if (cp in best) { print "make_cp932_table.sh: U+" substr(forms[i], 1, 4) " is in CP932 already" > "/dev/stderr"; exit 1 }
    best[cp] = hex(tolower(substr(forms[i], 6, 4)))
    extra[cp] = substr(forms[i], 11)
  }
  for (cp in best) used[int(cp / 256)] = 1
  pages = 0
  for (p = 0; p < 256; ++p) if (p in used) page_of[p] = ++pages

  print "// Made by lib/encoding/make_cp932_table.sh from glibc'"'"'s CP932 (iconv -f CP932); do not edit."
  print "#include \"lib/encoding/cp932_table.h\""
  print ""
  print "namespace velmora {"
  print ""
  print "// The characters added to what CP932 reads, each with the sequence it"
  print "// takes and why:"
  for (cp = 0; cp < 65536; ++cp)
    if (cp in extra) printf "//   U+%04X -> 0x%04X: %s\n", cp, best[cp], extra[cp]
  print ""
  printf "const std::uint8_t kCp932PageOf[kCp932Pages] = {"
  for (p = 0; p < 256; ++p) printf "%s%d,", (p % 16 == 0 ? "\n   " : " "), (p in page_of ? page_of[p] : 0)
  print "\n};"
  print ""
  printf "const std::uint16_t kCp932Table[%d][kCp932PageSize] = {\n", pages + 1
  print "    {},  // no character of these pages has a form"
  for (p = 0; p < 256; ++p) {
    if (!(p in page_of)) continue
    printf "    {  // U+%02X00 to U+%02XFF", p, p
    for (i = 0; i < 256; ++i) {
      cp = p * 256 + i
      printf "%s0x%04X,", (i % 12 == 0 ? "\n        " : " "), (cp in best ? best[cp] : 0)
    }
    print "\n    },"
  }
  print "};"
  print ""
  print "}  // namespace velmora"
}'
