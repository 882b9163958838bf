#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it the
# way a user would meet it: lintian's verdict, control fields, file layout, the
# licence and changelog, the installed binary run on the sample question file,
# and the installed manual pages. Then checks that cmake --install lays out the
# same files.
#
# Usage: check_package.sh BUILD_DIR
# Needs: cmake (cpack), dpkg-dev (dpkg-shlibdeps), dpkg, groff-base, man-db,
# lintian. Without one of them it checks nothing and exits with 77, which
# `make test` shows as a skipped test (and CI's VELMORA_REQUIRE_ALL=1 fails).
set -euo pipefail

readonly ME="check_package"
readonly SKIP_STATUS=77  # registered with CTest as SKIP_RETURN_CODE
readonly MAN_PAGE="share/man/man1/velmora.1.gz"
readonly CHECK_MAN_PAGE="share/man/man1/velmora-check.1.gz"
readonly COPYRIGHT="share/doc/velmora/copyright"
readonly CHANGELOG="share/doc/velmora/changelog.Debian.gz"
readonly WEB_PAGE="share/velmora/velmora.html"
readonly COPYRIGHT_FORMAT="Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
readonly MAN_WIDTHS=(80 60)  # a common terminal and a narrow one
readonly MAN_COLUMNS=80      # no rendered line, examples included, may be wider

fail() {
  echo "$ME: $*" >&2
  exit 1
}

# Value of KEY in the build's CMakeCache.txt, empty when it is not set.
cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"
}

# Value of the CPack setting KEY in the build's CPackConfig.cmake.
cpack_value() {
  sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build_dir/CPackConfig.cmake"
}

check_tools() {
  local tool
  for tool in cpack cmake dpkg dpkg-deb dpkg-shlibdeps groff man gzip lintian; do
    command -v "$tool" >/dev/null || {
      echo "$ME: SKIP: $tool not found (needs cmake, dpkg-dev, groff-base, man-db, lintian)" >&2
      exit "$SKIP_STATUS"
    }
  done
}

build_package() {
  local log="$work/cpack.log"
  (cd "$build_dir" && cpack -G DEB) >"$log" 2>&1 || {
    cat "$log" >&2
    fail "cpack -G DEB failed in $build_dir"
  }
  deb="$build_dir/${package}_${deb_version}_${arch}.deb"
  [[ -f "$deb" ]] || fail "expected package $deb was not written"
}

# The control field FIELD of the package must be VALUE, or non-empty when no
# VALUE is given.
expect_field() {
  local field="$1" value
  value="$(dpkg-deb -f "$deb" "$field")"
  if [[ $# -ge 2 ]]; then
    [[ "$value" == "$2" ]] || fail "$field is '$value', expected '$2'"
  else
    [[ -n "$value" ]] || fail "$field is empty"
  fi
}

check_control_fields() {
  expect_field Package "$package"
  expect_field Version "$deb_version"
  expect_field Architecture "$arch"
  expect_field Maintainer
  expect_field Section education
  expect_field Priority optional
  # Both programs are linked statically and need no shared library at run
  # time: loading and relocating one would cost every short run most of its
  # instructions. So the package depends on nothing.
  local depends
  depends="$(dpkg-deb -f "$deb" Depends)"
  [[ -z "$depends" ]] || fail "Depends is '$depends', expected none"
  # A Debian description is a summary line followed by an indented long text.
  local lines
  lines="$(dpkg-deb -f "$deb" Description | wc -l)"
  [[ "$lines" -ge 2 ]] || fail "Description has no long text"
}

# -n leaves the name and time stamp out of a gzip header, so the flags byte
# and the four time bytes are all zero: the compressed page is reproducible.
check_reproducible_gzip() {
  local header
  header="$(od -A n -t x1 -j 3 -N 5 "$1" | tr -d ' \n')"
  [[ "$header" == "0000000000" ]] || fail "$1 carries a name or time stamp (gzip header $header)"
}

# lintian, as Debian checks a package: no error and no warning. An override
# is allowed only with its reason, which lintian shows before it.
check_lintian() {
  local log="$work/lintian.log" status=0
  lintian --fail-on error,warning --display-info "$deb" >"$log" 2>&1 || status=$?
  [[ "$status" -eq 0 ]] || {
    cat "$log" >&2
    fail "lintian finds errors or warnings in $(basename "$deb")"
  }
  # Informational tags are shown, not failed on.
  grep -E '^I: ' "$log" >&2 || true
  lintian --show-overrides "$deb" >"$log" 2>&1 || true
  if grep -q '^O: ' "$log" && ! grep -q '^N: ' "$log"; then
    cat "$log" >&2
    fail "a lintian override has no reason"
  fi
}

# The copyright file is Debian's machine-readable format, and its licence is
# LICENSE's: the copyright line and every line from the permission notice on,
# indented, an empty line written as a lone dot.
check_copyright() {
  local file="$1" holders expected
  [[ "$(head -n 1 "$file")" == "$COPYRIGHT_FORMAT" ]] || fail "$file does not start with $COPYRIGHT_FORMAT"
  holders="$(sed -n 's/^Copyright (c) //p' "$license")"
  grep -Fxq "Copyright: $holders" "$file" || fail "$file does not name the holders '$holders'"
  grep -Fxq "License: Expat" "$file" || fail "$file names no Expat (MIT) licence"
  expected="$(sed -n '/^Permission /,$p' "$license" | sed 's/^$/./; s/^/ /')"
  [[ "$(sed -n '/^ Permission /,$p' "$file")" == "$expected" ]] || fail "$file does not hold LICENSE's text"
}

# Every manual page starts with a .TH line that names the release date and
# the project's version, and no placeholder is left in it.
check_man_version() {
  local page="$1"
  gzip -dc "$page" | head -n 1 | grep -Eq "^\.TH [A-Z-]+ 1 [0-9]{4}-[0-9]{2}-[0-9]{2} \"velmora $version\"" ||
    fail "$page: .TH does not name a date and velmora $version: $(gzip -dc "$page" | head -n 1)"
  if gzip -dc "$page" | grep -q '@[A-Z_]*@'; then fail "$page keeps an @...@ placeholder"; fi
}

# The layout that both the package and cmake --install must produce under ROOT.
check_installed_files() {
  local root="$1" what="$2" page
  [[ -x "$root/bin/velmora" ]] || fail "$what: bin/velmora missing or not executable"
  [[ -x "$root/bin/velmora-check" ]] || fail "$what: bin/velmora-check missing or not executable"
  for page in "$MAN_PAGE" "$CHECK_MAN_PAGE"; do
    [[ -f "$root/$page" ]] || fail "$what: $page missing"
  done
  [[ -f "$root/$COPYRIGHT" ]] || fail "$what: $COPYRIGHT missing"
  check_copyright "$root/$COPYRIGHT"
  if [[ -n "$web_page" ]]; then
    cmp -s "$web_page" "$root/$WEB_PAGE" || fail "$what: $WEB_PAGE missing or not the page the build made"
  fi
  for page in "$root"/share/man/man1/*.1.gz; do
    check_reproducible_gzip "$page"
    check_man_version "$page"
  done
}

# Debian's changelog of the package: compressed reproducibly, and its latest
# entry is this version.
check_changelog() {
  local file="$1" first
  [[ -f "$file" ]] || fail "package: $CHANGELOG missing"
  check_reproducible_gzip "$file"
  first="$(gzip -dc "$file" | head -n 1)"
  [[ "$first" == "$package ($deb_version) "* ]] || fail "changelog starts with '$first', not $package ($deb_version)"
}

# The installed manual page must format without a single warning, both with
# groff's full set of warnings and through man at usual terminal widths, and
# fit an 80-column terminal: groff does not warn about an example line that
# runs past the margin.
check_man_page() {
  local page="$1" warnings width widest
  warnings="$(gzip -dc "$page" | groff -man -ww -z -Tutf8 2>&1)"
  [[ -z "$warnings" ]] || fail "groff warns about $page: $warnings"
  for width in "${MAN_WIDTHS[@]}"; do
    warnings="$(MANWIDTH="$width" man -l "$page" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || fail "man -l at width $width warns: $warnings"
  done
  # In the C locale man writes plain ASCII, so wc -L counts columns.
  widest="$(LC_ALL=C MANWIDTH="$MAN_COLUMNS" man -l "$page" 2>/dev/null | LC_ALL=C wc -L)"
  [[ "$widest" -le "$MAN_COLUMNS" ]] || fail "manual page has a line of $widest columns at width $MAN_COLUMNS"
}

# Runs the installed binary on the sample question file in a fresh directory,
# answering the prompt on standard input, and checks every file it writes.
check_sample_run() {
  local binary="$1" site="$work/site" status=0 questions n name
  mkdir "$site"
  cp "$sample" "$site/questions.txt"
  (cd "$site" && echo questions.txt | "$binary" >"$work/console.txt") || status=$?
  [[ "$status" -eq 0 ]] || fail "velmora exited with status $status on the sample"

  questions="$(wc -l <"$sample")"
  grep -aq "Question Counts = $(printf '%03d' "$questions")" "$work/console.txt" ||
    fail "console does not report $questions questions"
  grep -aq '^Done\.\.\.' "$work/console.txt" || fail "console does not end with Done..."

  for name in index.html english.css; do
    [[ -s "$site/$name" ]] || fail "sample run did not write $name"
  done
  # The sample is numbered 1 to its line count, one page pair per line.
  for ((n = 1; n <= questions; n++)); do
    for name in "$(printf 'lexon-%03dq.html' "$n")" "$(printf 'lexon-%03da.html' "$n")"; do
      [[ -s "$site/$name" ]] || fail "sample run did not write $name"
    done
  done
  local pages
  pages="$(find "$site" -name 'lexon-*.html' | wc -l)"
  [[ "$pages" -eq $((2 * questions)) ]] || fail "sample run wrote $pages pages, expected $((2 * questions))"
}

check_package_contents() {
  local root="$work/deb-root"
  dpkg -x "$deb" "$root"
  check_installed_files "$root/usr" "package"
  check_changelog "$root/usr/$CHANGELOG"
  cmp -s "$sample" "$root/usr/share/doc/velmora/examples/questions.txt" ||
    fail "package's sample question file differs from examples/questions.txt"
  cmp -s "$study_sample" "$root/usr/share/doc/velmora/examples/study-questions.txt" ||
    fail "package's study sample differs from examples/study-questions.txt"
  "$root/usr/bin/velmora-check" --study "$root/usr/share/doc/velmora/examples/study-questions.txt" >/dev/null ||
    fail "velmora-check --study finds problems in the study sample"
  local page
  for page in "$root"/usr/share/man/man1/*.1.gz; do check_man_page "$page"; done
  check_sample_run "$root/usr/bin/velmora"
  "$root/usr/bin/velmora-check" "$sample" >/dev/null || fail "velmora-check finds problems in the sample"
}

# The pages in the source tree read as they stand: the build fills in only
# what they leave out, and no placeholder shows.
check_source_pages() {
  local page
  for page in "$1"/man/*.1; do
    if LC_ALL=C MANWIDTH=80 man -l "$page" 2>&1 | grep -q '@[A-Z_]*@'; then
      fail "man -l $page shows an @...@ placeholder"
    fi
  done
}

check_cmake_install() {
  local prefix="$work/prefix"
  cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
  }
  check_installed_files "$prefix" "cmake --install"
}

main() {
  [[ $# -eq 1 ]] || fail "usage: check_package.sh BUILD_DIR"
  build_dir="$(cd "$1" 2>/dev/null && pwd)" || fail "no such build directory: $1"
  [[ -f "$build_dir/CMakeCache.txt" ]] || fail "$build_dir is not a configured CMake build"
  [[ -f "$build_dir/CPackConfig.cmake" ]] || fail "$build_dir has no CPack configuration"
  check_tools

  local build_type
  build_type="$(cache_value CMAKE_BUILD_TYPE)"
  [[ "$build_type" == "Release" ]] || echo "$ME: note: packaging a ${build_type:-default} build, not Release" >&2

  readonly package="velmora"
  version="$(cache_value CMAKE_PROJECT_VERSION)"
  web_page="$(cache_value VELMORA_WEB_PAGE)"
  local revision
  revision="$(cpack_value CPACK_DEBIAN_PACKAGE_RELEASE)"
  deb_version="$version${revision:+-$revision}"
  arch="$(dpkg --print-architecture)"
  local source_dir
  source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  sample="$source_dir/examples/questions.txt"
  study_sample="$source_dir/examples/study-questions.txt"
  license="$source_dir/LICENSE"
  [[ -f "$sample" ]] || fail "sample question file not found: $sample"
  [[ -f "$license" ]] || fail "LICENSE not found: $license"

  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT

  build_package
  check_lintian
  check_control_fields
  check_package_contents
  check_cmake_install
  check_source_pages "$source_dir"
  if [[ -z "$web_page" ]]; then
    echo "$ME: SKIP: $(basename "$deb") is fine but holds no $WEB_PAGE: the build was not given one" \
      "(VELMORA_WEB_PAGE, which make test sets when emscripten is installed)" >&2
    exit "$SKIP_STATUS"
  fi
  echo "$ME: $(basename "$deb") is fine, $WEB_PAGE included"
}

main "$@"
