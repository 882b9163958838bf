'use strict';
// What a page driven through playwright-core (Chromium) or puppeteer-core
// (Firefox) does the same way in both, since the two libraries share these
// calls; each driver adds what its library does in its own way (gotoUrl,
// setInputFiles, downloadBy).

class LibraryPage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.seen = [];
    page.on('pageerror', (error) => this.seen.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.seen.push(message.text());
    });
  }

  run(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  async runInFrame(selector, fn, arg) {
    const element = await this.page.$(selector);
    const frame = await element?.contentFrame();
    if (!frame) throw new Error(`no frame ${selector}`);
    return frame.evaluate(fn, arg);
  }

  clickAt(x, y, touch) {
    return touch ? this.page.touchscreen.tap(x, y) : this.page.mouse.click(x, y);
  }

  pressKey(key) {
    return this.page.keyboard.press(key);
  }

  takeScreenshot(fullPage) {
    return this.page.screenshot({ fullPage });
  }

  async errors() {
    return [...this.seen];
  }

  shut() {
    return this.context.close();
  }
}

module.exports = { LibraryPage };
