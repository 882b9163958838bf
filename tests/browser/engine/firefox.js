'use strict';
// Firefox for engines.js: Debian's firefox-esr, headless, through
// puppeteer-core over WebDriver BiDi (Debian has no geckodriver). Every page
// gets a user context of its own, so that pages share no storage unless they
// are one page. Files to upload are written to a folder of the browser's, and
// downloads land in another (a preference, so one for the whole browser),
// where they are read back once complete.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { completedDownload } = require('./download_folder');
const { findOnPath } = require('./find');
const { LibraryPage } = require('./library_page');
const { writeUploads } = require('./uploads');

const NAME = 'firefox';
const FIREFOX_NAMES = ['firefox-esr', 'firefox'];
const PUPPETEER_MODULE = path.join(__dirname, '..', 'node_modules', 'puppeteer-core');

// Firefox writes a download as NAME.part first and renames it when complete.
const PARTIAL_SUFFIX = '.part';
const DOWNLOAD_TIMEOUT_MS = 10_000;

// Quiet offline runs: no first-run pages, no updates, no telemetry, and
// downloads saved without asking.
const PREFERENCES = {
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
  'browser.download.folderList': 2,
  'browser.download.useDownloadDir': true,
  'browser.download.always_ask_before_handling_new_types': false,
  'browser.download.manager.showWhenStarting': false,
};

function loadPuppeteer() {
  try {
    return require(PUPPETEER_MODULE);
  } catch (err) {
    if (err.code === 'MODULE_NOT_FOUND') return null;
    throw err;
  }
}

function findFirefox() {
  return findOnPath(process.env.VELMORA_FIREFOX, FIREFOX_NAMES);
}

function missing() {
  if (!loadPuppeteer()) return 'puppeteer-core is not installed (run npm ci in tests/browser)';
  if (!findFirefox()) return 'no Firefox found (set VELMORA_FIREFOX or put firefox-esr on PATH)';
  return null;
}

const downloadFolder = (scratch) => path.join(scratch, 'downloads');

// Asks the browser to give pages of the user context the locale, as
// navigator.language and Accept-Language. puppeteer-core has no call for it
// yet, so the command goes over its WebDriver BiDi session directly.
function setLocale(page, locale) {
  const { userContext } = page.mainFrame().browsingContext;
  return userContext.browser.session.send('emulation.setLocaleOverride', {
    locale,
    userContexts: [userContext.id],
  });
}

class FirefoxPage extends LibraryPage {
  constructor(context, page, scratch) {
    super(context, page);
    this.scratch = scratch;
  }

  async gotoUrl(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  async setInputFiles(selector, files) {
    const paths = writeUploads(this.scratch, files);
    const input = await this.page.$(selector);
    if (!input) throw new Error(`no ${selector} to give files to`);
    await input.uploadFile(...paths);
  }

  // The folder is emptied first, so that the one file in it is this one.
  async downloadBy(action) {
    const dir = downloadFolder(this.scratch);
    for (const name of fs.readdirSync(dir)) fs.rmSync(path.join(dir, name), { force: true });
    await action();
    return completedDownload(dir, {
      isNew: () => true,
      isPartial: (name) => name.endsWith(PARTIAL_SUFFIX),
      timeoutMs: DOWNLOAD_TIMEOUT_MS,
    });
  }
}

async function launch() {
  const puppeteer = loadPuppeteer();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-firefox-'));
  fs.mkdirSync(downloadFolder(scratch));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findFirefox(),
    headless: true,
    extraPrefsFirefox: { ...PREFERENCES, 'browser.download.dir': downloadFolder(scratch) },
  });
  return {
    version: (await browser.version()).replace(/^firefox\//, ''),
    can: { scale: true, mobile: true, fullPage: true, samePixels: true },
    async newPage(options) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      if (options.width) {
        await page.setViewport({
          width: options.width,
          height: options.height,
          deviceScaleFactor: options.scale ?? 1,
          isMobile: options.mobile === true,
          hasTouch: options.touch === true,
        });
      }
      if (options.timezone) await page.emulateTimezone(options.timezone);
      if (options.locale) await setLocale(page, options.locale);
      return new FirefoxPage(context, page, scratch);
    },
    async close() {
      await browser.close();
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

module.exports = { name: NAME, missing, launch };
