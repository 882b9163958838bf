#!/usr/bin/env bash
set -euo pipefail
mkdir 表
