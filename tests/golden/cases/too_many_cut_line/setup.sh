#!/usr/bin/env bash
# 499 short lines and one of 350 bytes: 500 pieces as the number pass reads
# the file, 501 as the page pass cuts it. The refusal must come before any
# page is written.
set -euo pipefail
for ((n = 1; n < 500; n++)); do printf '%d//q//a//b//c//d//(A) a//n\r\n' "$n"; done >cut.txt
printf '500//%s\r\n' "$(printf '%0345d' 0)" >>cut.txt
