#!/usr/bin/env bash
# Static analysis of velmora's own sources, every folder of the programs'
# code (app/, check/, lib/, web/ and any folder added beside
# them): clang-tidy with the checks in .clang-tidy, then cppcheck. Fails on
# any finding of either; both always run, so that one report shows everything.
# Usage: .ci/analyze.sh BUILD_DIR
set -euo pipefail

# The top-level folders that only test or measure the code, and are left out.
readonly NOT_PROGRAM_FOLDERS=(tests bench fuzz)
# The sources that the build for this machine does not compile, so that its
# compile_commands.json has no flags for them: the Windows side of the port
# layer.
readonly WINDOWS_ONLY_SOURCES=(lib/port/windows.cpp)

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build_dir=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# Every top-level folder that holds C++ sources, so that a new folder is
# analysed from its first commit; build trees and hidden folders hold none.
mapfile -t SOURCE_FOLDERS < <(cd "$source_dir" &&
  find . -mindepth 2 \( -path './build*' -o -path './.*' -o -name node_modules \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sed 's|/.*||' | LC_ALL=C sort -u |
  grep -vxF -f <(printf '%s\n' "${NOT_PROGRAM_FOLDERS[@]}"))
[[ ${#SOURCE_FOLDERS[@]} -gt 0 ]] || { echo "analyze: no source folders found" >&2; exit 2; }
echo "analyze: the folders ${SOURCE_FOLDERS[*]}"

for tool in clang-tidy cppcheck clang++ x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "analyze: $tool is not installed" >&2; exit 2; }
done

# clang-tidy reads the compile flags of each source from the build's
# compile_commands.json; configuring is enough, nothing needs building.
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVELMORA_TESTS=OFF >/dev/null

mapfile -t sources < <(cd "$source_dir" && find "${SOURCE_FOLDERS[@]}" -name '*.cpp' | LC_ALL=C sort |
  grep -vxF -f <(printf '%s\n' "${WINDOWS_ONLY_SOURCES[@]}"))
[[ ${#sources[@]} -gt 0 ]] || { echo "analyze: no sources found" >&2; exit 2; }

failed=()

echo "== clang-tidy (${#sources[@]} files)"
# One process per file: clang-tidy 14 keeps analyzer state from one file to
# the next within a process, which can yield false reports.
tidy_log=$(mktemp)
trap 'rm -f -- "$tidy_log"' EXIT
if ! (cd "$source_dir" && printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P "$jobs" clang-tidy -p "$build_dir" --quiet) >"$tidy_log" 2>&1; then
  failed+=(clang-tidy)
fi
# The sources that only the mingw-w64 build compiles, read as it reads
# them, with mingw-w64's headers.
mingw_gcc_include=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)
if ! (cd "$source_dir" && clang-tidy --quiet "${WINDOWS_ONLY_SOURCES[@]}" -- --target=x86_64-w64-mingw32 -std=c++17 \
  -nostdinc++ -isystem "$mingw_gcc_include/c++" -isystem "$mingw_gcc_include/c++/x86_64-w64-mingw32" \
  -isystem /usr/x86_64-w64-mingw32/include -I . -I "$build_dir/generated") >>"$tidy_log" 2>&1; then
  failed+=(clang-tidy)
fi
grep -Ev '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$tidy_log" || true
# A header's finding comes once from every file that includes it.
echo "-- clang-tidy findings, each once:"
grep -Eo '^[^ :]+:[0-9]+:[0-9]+: (warning|error): .*\[[^]]+\]$' "$tidy_log" | LC_ALL=C sort -u || echo "(none)"

echo "== cppcheck"
if ! (cd "$source_dir" && cppcheck --quiet --std=c++17 --language=c++ -I . -I "$build_dir/generated" -j "$jobs" \
  --enable=warning,performance,portability,style --error-exitcode=1 --inline-suppr \
  "${SOURCE_FOLDERS[@]}"); then
  failed+=(cppcheck)
fi

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "analyze: findings from ${failed[*]}"
  exit 1
fi
echo "analyze: no findings"
