#!/usr/bin/env bash
set -euo pipefail
# lexon-001a.html is a link to a device, which is no page: it is refused at
# once, as lexon-003a.html, a folder, is. (A write that fails part-way is
# staged by tests/faults/cut_write.sh.) Without /dev/full the link would
# dangle and the tool would write through it.
if [[ ! -c /dev/full ]]; then
  echo "this case needs the device /dev/full" >&2
  exit 1
fi
ln -s /dev/full lexon-001a.html
mkdir lexon-003a.html
