#!/usr/bin/env bash
# An earlier run's site of other numbers: 41 with both pages, 40 with only
# its answer page, and the page of 42, which this run replaces. Names that
# no run writes (another spelling of a number, a copy) are not pages.
set -euo pipefail
for name in lexon-041q.html lexon-041a.html lexon-040a.html lexon-042q.html lexon-7q.html lexon-039q.html.bak; do
  printf 'from an earlier run\r\n' >"$name"
done
