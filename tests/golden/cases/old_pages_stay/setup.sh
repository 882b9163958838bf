#!/usr/bin/env bash
# An earlier run's site, made from a file that held question 41 too, and
# whose index and page of 42 are older: the pages of 41 stay as they were,
# while every file of this run replaces its old copy.
set -euo pipefail
printf 'page of 41 from an earlier run\r\n' >lexon-041q.html
printf 'answer of 41 from an earlier run\r\n' >lexon-041a.html
printf 'page of 42 from an earlier run\r\n' >lexon-042q.html
printf 'index from an earlier run\r\n' >index.html
