#!/usr/bin/env bash
# Rebuilds docs/index.png, docs/question.png and docs/answer.png from the
# sample question file, with the same headless Chromium as the browser walk.
# Needs node, chromium (or VELMORA_CHROMIUM) and `npm ci --prefix tests/browser`.
# VELMORA names a velmora to use; without it one is built in BUILD_DIR.
set -euo pipefail

docs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$docs")"
build_dir="${BUILD_DIR:-/tmp/build-velmora-screenshots}"
questions="$root/examples/questions.txt"

if [[ -z "${VELMORA:-}" ]]; then
  cmake -S "$root" -B "$build_dir" -DVELMORA_TESTS=OFF >/dev/null
  cmake --build "$build_dir" --target velmora -j2 >/dev/null
  VELMORA="$build_dir/velmora"
fi

node "$docs/screenshots.js" "$VELMORA" "$questions" "$docs"
