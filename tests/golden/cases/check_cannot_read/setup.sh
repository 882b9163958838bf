#!/usr/bin/env bash
set -euo pipefail
mkdir folder
