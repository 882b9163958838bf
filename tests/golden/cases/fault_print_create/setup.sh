#!/usr/bin/env bash
set -euo pipefail
mkdir print.html
