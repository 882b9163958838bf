#!/usr/bin/env bash
# Whether the checked-in lib/encoding/cp932_table.cpp is what
# lib/encoding/make_cp932_table.sh makes from this machine's iconv now.
# Usage: table_is_current.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
made=$(mktemp)
trap 'rm -f -- "$made"' EXIT
bash "$source_dir/lib/encoding/make_cp932_table.sh" >"$made"
if ! diff -u "$source_dir/lib/encoding/cp932_table.cpp" "$made" | head -n 40; then
  echo "lib/encoding/cp932_table.cpp differs from what make_cp932_table.sh makes (above);" \
    "run: bash lib/encoding/make_cp932_table.sh > lib/encoding/cp932_table.cpp"
  exit 1
fi
echo "lib/encoding/cp932_table.cpp is what make_cp932_table.sh makes"
