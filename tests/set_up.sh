#!/usr/bin/env bash
# Brings what `make test` needs and this machine lacks, so that the README's
# test command runs every test on a fresh machine:
#   - GoogleTest (the unit tests) and strace (the system-call fault tests),
#     from Debian's packages;
#   - dpkg-dev, lintian, groff-base and man-db for the package check, from
#     Debian's packages;
#   - playwright-core (Chromium's driver) and puppeteer-core (Firefox's) for
#     the browser walks, with npm ci in tests/browser;
#   - Chromium, Firefox ESR, WebKitWebDriver with MiniBrowser and Xvfb for
#     the browser walks, from Debian's packages, and poppler-utils, whose
#     pdftotext reads back print.html printed to PDF, with fonts-noto-cjk,
#     so that its Japanese is printed in glyphs;
#   - emscripten (Debian's) and fflate (npm ci in web/) for the web page's
#     test, which builds velmora.html and drives it with the browser walk's
#     playwright-core and Chromium.
# Debian's packages are installed only when this runs as root with apt-get;
# otherwise it says the one command that would install them. Nothing here
# fails the run: a test whose tools are missing is skipped, and the test
# summary says so. With VELMORA_REQUIRE_BROWSER=1, a browser walk that cannot
# be brought is a failure here already.
# Usage: tests/set_up.sh
set -uo pipefail

readonly ME="set-up"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
readonly BROWSER_DIR="$here/browser"
readonly CHROMIUM_NAMES=(chromium chromium-browser)  # as tests/browser/site.js looks for it

say() { echo "$ME: $*"; }

require_browser() { [[ "${VELMORA_REQUIRE_BROWSER:-}" == 1 ]]; }

# The browser walk cannot run; a failure when it is required.
browser_missing() {
  say "$*"
  if require_browser; then
    say "VELMORA_REQUIRE_BROWSER=1 requires the browser walk: stopping"
    exit 1
  fi
}

can_apt() { [[ "$(id -u)" -eq 0 ]] && command -v apt-get >/dev/null; }

# Installs Debian packages; an out-of-date package list is renewed once.
apt_install() {
  local log
  log="$(mktemp)"
  say "installing $* with apt-get"
  if ! DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
      --no-install-recommends "$@" >"$log" 2>&1; then
    say "renewing apt-get's package list first"
    if ! { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update &&
      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "$@"; } >>"$log" 2>&1; then
      tail -n 5 "$log" | sed "s/^/$ME:   /"
      rm -f "$log"
      return 1
    fi
  fi
  rm -f "$log"
}

# Installs the Debian packages named, as root; else says the command that
# would. Returns false when they were not installed. $1 says what they are for.
bring_packages() {
  local purpose="$1"
  shift
  if ! can_apt; then
    say "$purpose will be skipped; to run it: sudo apt-get install $*"
    return 1
  fi
  apt_install "$@" && return 0
  say "could not install $*: $purpose will be skipped"
  return 1
}

has_chromium() {
  local name
  if [[ -n "${VELMORA_CHROMIUM:-}" ]]; then
    [[ -x "$VELMORA_CHROMIUM" ]]
    return
  fi
  for name in "${CHROMIUM_NAMES[@]}"; do
    command -v "$name" >/dev/null && return 0
  done
  return 1
}

bring_unit_test_tools() {
  local missing=()
  [[ -f /usr/include/gtest/gtest.h ]] || missing+=(libgtest-dev)
  command -v strace >/dev/null || missing+=(strace)
  [[ ${#missing[@]} -eq 0 ]] || bring_packages "part of the unit and fault tests" "${missing[@]}" || true
}

bring_package_check_tools() {
  local missing=()
  command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
  command -v lintian >/dev/null || missing+=(lintian)
  command -v groff >/dev/null || missing+=(groff-base)
  command -v man >/dev/null || missing+=(man-db)
  [[ ${#missing[@]} -eq 0 ]] || bring_packages "the package check" "${missing[@]}" || true
}

# bring_npm_package NAME DIR SHOWN: installs the npm package NAME that DIR's
# package-lock.json pins, with npm ci in DIR (SHOWN in messages), unless it
# is there already from an install of the lock as it stands: npm ci writes
# node_modules/.package-lock.json, so a lock changed since (a package added
# or moved to another version) is installed again.
bring_npm_package() {
  local name="$1" dir="$2" shown="$3"
  [[ -f "$dir/node_modules/$name/package.json" &&
    "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]] && return
  if ! command -v npm >/dev/null; then
    browser_missing "$name is missing and there is no npm to install it"
    return
  fi
  say "installing $name: npm ci --prefix $shown"
  npm_config_update_notifier=false npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error >/dev/null ||
    browser_missing "npm ci in $shown failed"
}

# Node.js itself is not installed here: Debian's is older than playwright-core
# needs, and an older one would fail in the middle of the walk.
bring_browser_walk() {
  local node_problem
  if ! node_problem="$(bash "$BROWSER_DIR/check_node.sh")"; then
    browser_missing "browser walk: $node_problem"
    return
  fi
  bring_npm_package playwright-core "$BROWSER_DIR" tests/browser
  bring_npm_package puppeteer-core "$BROWSER_DIR" tests/browser
  if ! has_chromium; then
    if bring_packages "the browser walk" chromium fonts-liberation; then
      has_chromium || browser_missing "chromium was installed but is not on PATH"
    elif require_browser; then
      browser_missing "no Chromium on PATH"
    fi
  fi
  local print_missing=()
  command -v pdftotext >/dev/null || print_missing+=(poppler-utils)
  fc-list :lang=ja 2>/dev/null | grep -q . || print_missing+=(fonts-noto-cjk)
  if [[ ${#print_missing[@]} -gt 0 ]]; then
    if bring_packages "the print.html test" "${print_missing[@]}"; then
      command -v pdftotext >/dev/null || browser_missing "poppler-utils was installed but pdftotext is not on PATH"
    elif require_browser; then
      browser_missing "no pdftotext or no Japanese font for the print.html test"
    fi
  fi
  bring_other_engines
}

# Firefox and WebKit for the same walks: Debian's firefox-esr, and
# WebKitWebDriver with MiniBrowser (webkit2gtk-driver) on an Xvfb display.
bring_other_engines() {
  local missing=() program
  command -v firefox-esr >/dev/null || command -v firefox >/dev/null || missing+=(firefox-esr)
  command -v WebKitWebDriver >/dev/null || missing+=(webkit2gtk-driver)
  command -v Xvfb >/dev/null || missing+=(xvfb)
  [[ ${#missing[@]} -eq 0 ]] && return
  if bring_packages "the walks in Firefox and WebKit" "${missing[@]}"; then
    for program in WebKitWebDriver Xvfb; do
      command -v "$program" >/dev/null || browser_missing "$program was installed but is not on PATH"
    done
  elif require_browser; then
    browser_missing "no ${missing[*]} for the walks in Firefox and WebKit"
  fi
}

readonly WEB_DIR="$here/../web"

bring_web_page() {
  if ! command -v emcc >/dev/null; then
    if bring_packages "the web page test" emscripten; then
      command -v emcc >/dev/null || browser_missing "emscripten was installed but emcc is not on PATH"
    elif require_browser; then
      browser_missing "no emcc on PATH for the web page"
    fi
  fi
  bring_npm_package fflate "$WEB_DIR" web
}

bring_unit_test_tools
bring_package_check_tools
bring_browser_walk
bring_web_page
exit 0
