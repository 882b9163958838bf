#!/usr/bin/env bash
# Makes the wine prefix that the Windows tests share (WINEPREFIX), once, and
# checks that the locale that gives velmora.exe code page 932 exists.
# Usage: wineboot.sh WINE
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 WINE" >&2
  exit 2
fi
wine=$1
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"

if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  echo "FAIL: the locale ja_JP.UTF-8 is missing; as root: localedef -i ja_JP -f UTF-8 ja_JP.UTF-8" >&2
  exit 1
fi
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  "$wine" wineboot --init
fi
wineserver="$(dirname -- "$(command -v -- "$wine")")/wineserver"
# The prefix is written once the server has gone.
"$wineserver" -w 2>/dev/null || true
test -f "$WINEPREFIX/system.reg"
# One server, started now and kept until windows.wineserver_stop, serves
# every test: a wine started while a server that has just lost its last
# client shuts down can fail at once, without a word. The server and wine's
# own services, which live as long as it does, are started here with their
# output going nowhere: started by a test, they would hold that test's
# output open, and ctest would wait for it until the server stopped.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1
echo "wine prefix ready: $WINEPREFIX"
