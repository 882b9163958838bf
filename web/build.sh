#!/usr/bin/env bash
# Builds the web page, BUILD_DIR/velmora.html, with emscripten through the
# project's CMake, bringing fflate (npm ci in web/) first when it is missing.
# Exits 77 without building when emcc is not installed or fflate cannot be
# brought, saying which on its last line, so that a test can tell a missing
# tool from a failed build.
# Usage: web/build.sh BUILD_DIR
set -euo pipefail

readonly MISSING_TOOL=77
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $# -ne 1 ]]; then
  echo "usage: web/build.sh BUILD_DIR" >&2
  exit 2
fi
build_dir=$1

if ! command -v emcc >/dev/null || ! command -v emcmake >/dev/null; then
  echo "web page: emscripten is not installed (apt-get install emscripten)"
  exit "$MISSING_TOOL"
fi
# Debian's emcc runs its JavaScript optimiser with node, which finds acorn
# only among Debian's own node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

if [[ ! -f "$here/node_modules/fflate/package.json" ]]; then
  echo "web page: installing fflate: npm ci --prefix web"
  if ! npm_config_update_notifier=false npm ci --prefix "$here" --no-audit --no-fund --loglevel=error >/dev/null; then
    echo "web page: fflate is not installed and npm ci --prefix web could not install it"
    exit "$MISSING_TOOL"
  fi
fi
mkdir -p "$build_dir"
configure_log="$build_dir/configure.log"
# Optimised for size: the page is meant to be mailed and carried as it is
# (web/assemble.js holds it to a size), and its WebAssembly takes a few
# milliseconds of a run either way.
if ! emcmake cmake -S "$here/.." -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG -mbulk-memory" "-DCMAKE_EXE_LINKER_FLAGS=-mbulk-memory" >"$configure_log" 2>&1; then
  cat "$configure_log"
  exit 1
fi
cmake --build "$build_dir" --target velmora_page -j "${VELMORA_JOBS:-8}"
echo "web page: $(cd "$build_dir" && pwd)/velmora.html"
