#!/usr/bin/env bash
set -euo pipefail
cp questions.txt 問題.txt
