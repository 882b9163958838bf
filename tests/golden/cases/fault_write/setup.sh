#!/usr/bin/env bash
set -euo pipefail
# lexon-001a.html cannot be written (disk full); lexon-003a.html cannot be created.
# Without /dev/full the link would dangle and the tool would write through it.
if [[ ! -c /dev/full ]]; then
  echo "this case needs the device /dev/full" >&2
  exit 1
fi
ln -s /dev/full lexon-001a.html
mkdir lexon-003a.html
