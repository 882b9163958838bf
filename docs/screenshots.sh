#!/usr/bin/env bash
# Rebuilds docs/index.png, docs/question.png and docs/answer.png from the
# sample question file, and docs/phone-desktop.png and docs/phone-390.png
# from the same file made with --phone; docs/study-*.png from a study site of
# examples/study-questions.txt (--study), with the same headless Chromium as
# the browser walk; docs/print.png, the first printed sheet of print.html
# (needs poppler-utils' pdftoppm); and docs/web.png, the web page with a file of slips
# chosen in it, where emscripten can build the page. Needs node, chromium
# (or VELMORA_CHROMIUM), `npm ci --prefix tests/browser` and a Japanese font
# for the notes (Debian's fonts-ipafont-gothic).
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
# A study site (--study) of the sample with explanations: a wrong and a right
# answer and the index with its score, on a desktop and on a phone.
node "$docs/study_screenshots.js" "$VELMORA" "$root/examples/study-questions.txt" "$docs"

# The web page is built with emscripten (web/build.sh exits 77 without it).
status=0
bash "$root/web/build.sh" "$build_dir/web" >/dev/null || status=$?
if [[ $status -eq 0 ]]; then
  node "$docs/web_screenshot.js" "$build_dir/web/velmora.html" "$root/tests/web/slips.txt" "$docs/web.png"
elif [[ $status -eq 77 ]]; then
  echo "screenshots: no emscripten, so docs/web.png is left as it is"
else
  exit "$status"
fi
