'use strict';
// Helpers shared by the browser walk and the README screenshots: build a site
// with velmora in a fresh directory, read the question file independently of
// the tool, and start the system's Chromium the same way every time.

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { findOnPath } = require('./engine/find');

// Exit status that CTest is told means "skipped" (SKIP_RETURN_CODE).
const SKIP_EXIT_CODE = 77;

// Names tried on PATH when VELMORA_CHROMIUM does not name the browser.
const CHROMIUM_NAMES = ['chromium', 'chromium-browser'];

// Quiet, offline, reproducible headless runs: no GPU, no QUIC, and none of
// the background fetches a first run or an update check would make.
const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Chromium refuses to start its sandbox as root; anyone else keeps it.
const RUNNING_AS_ROOT = process.getuid?.() === 0;

// Returns the Chromium to drive: VELMORA_CHROMIUM if set, else the first of
// CHROMIUM_NAMES on PATH; null when there is none.
function findChromium() {
  return findOnPath(process.env.VELMORA_CHROMIUM, CHROMIUM_NAMES);
}

// Where `npm ci` in this folder installs playwright-core. Named in full so
// that no other node_modules further up the tree is picked up instead.
const PLAYWRIGHT_MODULE = path.join(__dirname, 'node_modules', 'playwright-core');

// Loads playwright-core from PLAYWRIGHT_MODULE; null when it is not installed.
function loadPlaywright() {
  try {
    return require(PLAYWRIGHT_MODULE);
  } catch (err) {
    if (err.code === 'MODULE_NOT_FOUND') return null;
    throw err;
  }
}

// Ends the test testName, which cannot run because of why: a skip
// (SKIP_EXIT_CODE), or a failure when VELMORA_REQUIRE_BROWSER=1 requires it.
// The same words as unavailable.sh, which the runner uses for what it finds
// missing first.
function unavailable(testName, why) {
  if (process.env.VELMORA_REQUIRE_BROWSER === '1') {
    console.error(`${testName}: ${why}, and VELMORA_REQUIRE_BROWSER=1 requires it`);
    process.exit(1);
  }
  console.log(`${testName} skipped: ${why}`);
  process.exit(SKIP_EXIT_CODE);
}

// What is missing to drive Chromium here, or null when nothing is.
function chromiumMissing() {
  if (!loadPlaywright()) return 'playwright-core is not installed (run npm ci in tests/browser)';
  if (!findChromium()) return 'no Chromium found (set VELMORA_CHROMIUM or put chromium on PATH)';
  return null;
}

// Loads playwright-core and finds Chromium for the test named testName;
// when either is missing the process ends as unavailable() says.
function browserOrExit(testName) {
  const missing = chromiumMissing();
  if (missing) unavailable(testName, missing);
  const playwright = loadPlaywright();
  const chromiumPath = findChromium();
  return { playwright, chromiumPath };
}

// Launches the given Chromium headless with CHROMIUM_FLAGS. The browser is
// always the system one: nothing is downloaded.
function launchChromium(playwright, executablePath) {
  return playwright.chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: !RUNNING_AS_ROOT,
    args: RUNNING_AS_ROOT ? [...CHROMIUM_FLAGS, '--no-sandbox'] : CHROMIUM_FLAGS,
  });
}

// The name under which buildSite copies the question file into the site.
const COPIED_QUESTION_FILE = 'questions.txt';

// Runs velmora in a new temporary directory on a copy of the question file,
// typing the copy's name at its prompt: the prompt reads one word, and the
// file's own path may hold blanks. With options (such as --phone) the copy's
// name follows them on the command line instead. Returns the directory;
// throws with the tool's output when it does not exit 0.
function buildSite(velmora, questionFile, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-site-'));
  fs.copyFileSync(questionFile, path.join(dir, COPIED_QUESTION_FILE));
  const typed = options.length === 0;
  const run = spawnSync(velmora, typed ? [] : [...options, COPIED_QUESTION_FILE], {
    cwd: dir,
    input: typed ? `${COPIED_QUESTION_FILE}\n` : '',
    encoding: 'latin1',
    timeout: 30_000,
  });
  if (run.error) throw new Error(`cannot run ${velmora}: ${run.error.message}`);
  if (run.status !== 0) {
    throw new Error(`${velmora} exited with ${run.status ?? run.signal}:\n${run.stdout}${run.stderr}`);
  }
  return dir;
}

// The two screens that pages made with --phone are tried on: a desktop
// window, and a phone of 390 by 844 CSS pixels at three device pixels each,
// with touch and the mobile viewport that a page's viewport line governs.
const DESKTOP = {
  name: 'desktop 1366x900',
  context: { viewport: { width: 1366, height: 900 }, deviceScaleFactor: 1 },
};
const PHONE = {
  name: 'phone 390x844 at 3x',
  context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

function pageUrl(siteDir, fileName) {
  return pathToFileURL(path.join(siteDir, fileName)).href;
}

// Page names as the tool forms them: at least three digits, zero-filled.
function pad3(number) {
  const digits = String(Math.abs(number)).padStart(number < 0 ? 2 : 3, '0');
  return number < 0 ? `-${digits}` : digits;
}
const questionPageName = (number) => `lexon-${pad3(number)}q.html`;
const answerPageName = (number) => `lexon-${pad3(number)}a.html`;

// Every page of a site: the index, then the question and the answer page of
// each record.
function siteFileNames(questions) {
  return ['index.html', ...questions.flatMap((q) => [questionPageName(q.number), answerPageName(q.number)])];
}

const FIELD_NAMES = ['number', 'text', 'a', 'b', 'c', 'd', 'answer', 'note'];

// Reads the question file without the tool: its Shift_JIS bytes decoded by
// the platform's own decoder, one record per line, fields split on runs of
// slashes. Each record has the parsed number, the field texts and their
// labels; the line end is not part of any field.
function readQuestions(questionFile) {
  const text = new TextDecoder('shift_jis', { fatal: true }).decode(fs.readFileSync(questionFile));
  return text
    .split(/\r?\n/)
    .filter((line) => line !== '')
    .map((line) => {
      const parts = line.split(/\/+/).filter((part) => part !== '');
      const record = Object.fromEntries(FIELD_NAMES.map((name, i) => [name, parts[i]]));
      record.number = Number.parseInt(record.number, 10);
      record.choices = [record.a, record.b, record.c, record.d];
      return record;
    });
}

module.exports = {
  browserOrExit,
  chromiumMissing,
  DESKTOP,
  PHONE,
  SKIP_EXIT_CODE,
  answerPageName,
  buildSite,
  findChromium,
  launchChromium,
  loadPlaywright,
  pad3,
  pageUrl,
  questionPageName,
  readQuestions,
  siteFileNames,
  unavailable,
};
