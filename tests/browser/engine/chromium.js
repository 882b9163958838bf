'use strict';
// Chromium for engines.js: Debian's chromium, headless, through
// playwright-core over the DevTools protocol. Every page gets a context of
// its own, so that pages share no storage unless they are one page.

const fs = require('node:fs');
const site = require('../site');
const { LibraryPage } = require('./library_page');

const NAME = 'chromium';

function contextOptions(options) {
  const context = { acceptDownloads: true };
  if (options.width) context.viewport = { width: options.width, height: options.height };
  if (options.scale) context.deviceScaleFactor = options.scale;
  if (options.mobile) context.isMobile = true;
  if (options.touch) context.hasTouch = true;
  if (options.locale) context.locale = options.locale;
  if (options.timezone) context.timezoneId = options.timezone;
  return context;
}

class ChromiumPage extends LibraryPage {
  async gotoUrl(url) {
    await this.page.goto(url);
  }

  setInputFiles(selector, files) {
    return this.page.setInputFiles(
      selector,
      files.map((file) => ({ name: file.name, mimeType: 'text/plain', buffer: Buffer.from(file.bytes) })),
    );
  }

  async downloadBy(action) {
    const [download] = await Promise.all([this.page.waitForEvent('download'), action()]);
    return { name: download.suggestedFilename(), bytes: new Uint8Array(fs.readFileSync(await download.path())) };
  }

  playwrightPage() {
    return this.page;
  }
}

async function launch() {
  const browser = await site.launchChromium(site.loadPlaywright(), site.findChromium());
  return {
    version: browser.version(),
    can: { scale: true, mobile: true, fullPage: true, samePixels: true },
    async newPage(options) {
      const context = await browser.newContext(contextOptions(options));
      return new ChromiumPage(context, await context.newPage());
    },
    close: () => browser.close(),
  };
}

module.exports = { name: NAME, missing: site.chromiumMissing, launch };
