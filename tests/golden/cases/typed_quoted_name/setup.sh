#!/usr/bin/env bash
set -euo pipefail
cp a-question-file-with-a-long-name.txt "my  questions.txt"
