#!/usr/bin/env bash
set -euo pipefail
mkdir index.html english.css
