#!/usr/bin/env bash
# Whether the checked-in encoding/cp932_table.cpp is what
# encoding/make_cp932_table.sh makes from this machine's iconv now.
# Usage: table_is_current.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
made=$(mktemp)
trap 'rm -f -- "$made"' EXIT
bash "$source_dir/encoding/make_cp932_table.sh" >"$made"
if ! diff -u "$source_dir/encoding/cp932_table.cpp" "$made" | head -n 40; then
  echo "encoding/cp932_table.cpp differs from what make_cp932_table.sh makes (above);" \
    "run: bash encoding/make_cp932_table.sh > encoding/cp932_table.cpp"
  exit 1
fi
echo "encoding/cp932_table.cpp is what make_cp932_table.sh makes"
