'use strict';
// One small interface over the three browser engines the tests drive, so that
// each walk is written once and runs in Chromium, Firefox and WebKit alike.
//
// Writing a walk over it:
//
//   const engines = require('./engines');   // from tests/browser
//   const engine = await engines.open('my walk');  // VELMORA_ENGINE picks it
//   const page = await engine.newPage({ width: 390, height: 844 });
//   await page.goto(site.pageUrl(dir, 'index.html'));   // resolves on load
//   const cells = await page.evaluate((n) => ..., arg);  // runs in the page
//   await page.follow('a[href="lexon-001q.html"]');      // click, next page
//   await page.waitFor(() => document.body.dataset.runs === '1');
//   await page.close();  ...  await engine.close();
//
// Functions given to evaluate and waitFor run inside the page: they see only
// their one argument, and what they return must survive JSON (plain objects,
// arrays, strings, numbers, booleans, null). Wait for a state with waitFor,
// never for a fixed time. Register the walk once per engine in CMake with
// velmora_engine_tests() (tests/browser/CMakeLists.txt).
//
// What an engine cannot do here is said by its driver's `can` flags; a walk
// checks those rather than the engine's name:
//   scale       pages may have more than one device pixel per CSS pixel
//   mobile      a phone's viewport line and touch screen are emulated
//   fullPage    screenshots may take the whole page
//   samePixels  one page loaded twice gives the same screenshot
//
// Page options (every one may be left out):
//   width, height     the size of the page's viewport in CSS pixels
//   scale             device pixels per CSS pixel (where `can.scale`)
//   mobile, touch     a phone's viewport and touch screen (where `can.mobile`)
//   locale            the language the browser asks for, such as 'ja-JP'
//   timezone          an IANA zone, such as 'Pacific/Kiritimati'
//
// Page methods (all return promises):
//   goto(url)                  opens url and waits for its load event
//   url()                      the address of the page shown
//   evaluate(fn, arg)          fn(arg) in the page; its (awaited) result
//   inFrame(selector, fn, arg) fn(arg) in the document of the one frame that
//                              matches selector, of any origin
//   waitFor(fn, arg, {timeout, what, frame})  until fn(arg) is truthy, in the
//                              page or in the frame that matches the selector
//                              frame; that value
//   click(selector)            clicks (taps, on a touch page) the one match
//   follow(selector)           clicks it and waits for the page it opens
//   back()                     goes back one page and waits for it
//   press(key)                 presses a key ('Tab', 'Enter') on the focus
//   setFiles(selector, files)  gives a file input [{ name, bytes }]
//   download(action)           runs action, returns the file it downloaded
//                              as { name, bytes }
//   screenshot({ fullPage })   a PNG of the viewport, or of the whole page
//   problems()                 script errors and console errors so far
//   close()
//   playwright()               Chromium's playwright-core page, else null

const path = require('node:path');
const { SKIP_EXIT_CODE, unavailable } = require('./site');

// The drivers by engine name; each module exports
//   { name, missing(): string|null, launch(): Promise<driver> }.
const DRIVERS = {
  chromium: './engine/chromium',
  firefox: './engine/firefox',
  webkit: './engine/webkit',
};
const ENGINE_NAMES = Object.keys(DRIVERS);
const DEFAULT_ENGINE = 'chromium';

// How often waitFor looks again, and how long it waits unless told.
const POLL_MS = 25;
const WAIT_TIMEOUT_MS = 10_000;
// A file:// or 127.0.0.1 page loads in well under this; longer means the
// click led nowhere.
const NAVIGATION_TIMEOUT_MS = 10_000;

function engineName() {
  const name = process.env.VELMORA_ENGINE || DEFAULT_ENGINE;
  if (!ENGINE_NAMES.includes(name)) {
    throw new Error(`VELMORA_ENGINE=${name} is none of ${ENGINE_NAMES.join(', ')}`);
  }
  return name;
}

function driverModule(name) {
  return require(DRIVERS[name]);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The centre of the one element matching selector, scrolled into view, in
// viewport coordinates; how many matched when that is not one.
function centreOf(selector) {
  const found = document.querySelectorAll(selector);
  if (found.length !== 1) return { count: found.length };
  found[0].scrollIntoView({ block: 'center' });
  const box = found[0].getBoundingClientRect();
  return { count: 1, x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Marks the document shown with a token of its own, so that the next one
// can be told from it: a new document has no token, and one restored from
// the back-forward cache has an older one. The next one counts as loaded once
// its load event has ended: Firefox, driven from a page served over HTTP,
// now and then reports a document complete before its scripts' work shows.
const MARK = '__velmoraWalkMark';
let lastToken = 0;
function markDocument({ mark, token }) {
  window[mark] = token;
}
function isOtherDocumentLoaded({ mark, token }) {
  const [navigation] = performance.getEntriesByType('navigation');
  return window[mark] !== token && document.readyState === 'complete' && navigation?.loadEventEnd > 0;
}
function currentAddress() {
  return location.href;
}
// Goes back only once the script has returned: a page restored at once from
// the back-forward cache would otherwise destroy the script's context before
// its answer reached the driver, which a loaded machine showed.
function goBackInHistory() {
  setTimeout(() => history.back(), 0);
}

// What every engine's page shares, over the few things each driver does in
// its own way (see the driver modules: gotoUrl, run, clickAt,
// pressKey, setInputFiles, downloadBy, takeScreenshot, errors, shut).
class Page {
  constructor(engine, driverPage, options) {
    this.engine = engine;
    this.driverPage = driverPage;
    // A tap where the engine can be a touch screen; a click elsewhere.
    this.touch = options.touch === true && engine.can.mobile;
  }

  goto(url) {
    return this.driverPage.gotoUrl(url);
  }

  // Asked of the document itself: a driver's own idea of the address may
  // lag behind a navigation that the page has already finished.
  url() {
    return this.evaluate(currentAddress);
  }

  evaluate(fn, arg = null) {
    return this.driverPage.run(fn, arg);
  }

  inFrame(selector, fn, arg = null) {
    return this.driverPage.runInFrame(selector, fn, arg);
  }

  // Polls fn(arg) in the page until it is truthy. A page or frame in the
  // middle of being replaced may refuse a script; that is one more poll, not
  // an error.
  async waitFor(fn, arg = null, { timeout = WAIT_TIMEOUT_MS, what = String(fn), frame = null } = {}) {
    const end = Date.now() + timeout;
    let lastError = null;
    for (;;) {
      try {
        const value = await (frame ? this.inFrame(frame, fn, arg) : this.evaluate(fn, arg));
        if (value) return value;
        lastError = null;
      } catch (err) {
        lastError = err;
      }
      if (Date.now() > end) {
        const cause = lastError ? ` (last: ${lastError.message})` : '';
        throw new Error(`waited ${timeout} ms in ${this.engine.name} for ${what}${cause}`);
      }
      await sleep(POLL_MS);
    }
  }

  async click(selector) {
    const at = await this.evaluate(centreOf, selector);
    if (at.count !== 1) throw new Error(`${at.count} elements match ${selector} on ${await this.url()}`);
    await this.driverPage.clickAt(at.x, at.y, this.touch);
  }

  follow(selector) {
    return this.navigate(() => this.click(selector), `the page that ${selector} opens`);
  }

  // Drivers differ in whether they wait for a page restored from the
  // back-forward cache, so the page goes back by itself and is waited for,
  // unless the driver has a way of its own.
  back() {
    const goBack = this.driverPage.goBack
      ? () => this.driverPage.goBack()
      : () => this.evaluate(goBackInHistory);
    return this.navigate(goBack, 'the page before');
  }

  async navigate(action, what) {
    const from = await this.url();
    lastToken += 1;
    const marked = { mark: MARK, token: lastToken };
    await this.evaluate(markDocument, marked);
    await action();
    await this.waitFor(isOtherDocumentLoaded, marked, { timeout: NAVIGATION_TIMEOUT_MS, what: `${what} on ${from}` });
  }

  press(key) {
    return this.driverPage.pressKey(key);
  }

  setFiles(selector, files) {
    return this.driverPage.setInputFiles(selector, files);
  }

  download(action) {
    return this.driverPage.downloadBy(action);
  }

  screenshot({ fullPage = false } = {}) {
    return this.driverPage.takeScreenshot(fullPage);
  }

  problems() {
    return this.driverPage.errors();
  }

  close() {
    return this.driverPage.shut();
  }

  // The playwright-core page under a Chromium page, for what only Chromium
  // is asked to do (printing to PDF); null in the other engines.
  playwright() {
    return this.driverPage.playwrightPage?.() ?? null;
  }
}

class Engine {
  constructor(name, driver) {
    this.name = name;
    this.driver = driver;
    this.version = driver.version;
    this.can = driver.can;
  }

  async newPage(options = {}) {
    return new Page(this, await this.driver.newPage(options), options);
  }

  close() {
    return this.driver.close();
  }
}

// Launches the engine that VELMORA_ENGINE names (Chromium when unset) for the
// test testName; when it is missing the process ends as unavailable() says.
async function open(testName) {
  const name = engineName();
  const driver = driverModule(name);
  const missing = driver.missing();
  if (missing) unavailable(`${testName} in ${name}`, missing);
  return new Engine(name, await driver.launch());
}

module.exports = { ENGINE_NAMES, SKIP_EXIT_CODE, engineName, open, unavailable };

// `node engines.js missing NAME` prints what engine NAME lacks here and exits
// 1, or exits 0 when it can run: the runner's check before a test starts.
if (require.main === module) {
  const [command, name] = process.argv.slice(2);
  if (command !== 'missing' || !ENGINE_NAMES.includes(name)) {
    console.error(`usage: node ${path.basename(__filename)} missing ${ENGINE_NAMES.join('|')}`);
    process.exit(2);
  }
  const missing = driverModule(name).missing();
  if (missing) console.log(missing);
  process.exit(missing ? 1 : 0);
}
