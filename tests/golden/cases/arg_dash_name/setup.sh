#!/usr/bin/env bash
set -euo pipefail
cp questions.txt -- -questions.txt
