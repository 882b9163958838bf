#!/usr/bin/env bash
set -euo pipefail
mkdir lexon-002q.html
