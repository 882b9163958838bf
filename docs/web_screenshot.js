'use strict';
// Writes the README's picture of the web page, web.png: the page as a
// desktop browser shows it once a question file with slips was chosen, the
// first finding's line shown in the file and the first question in the
// preview, its counter running.
// Usage: node web_screenshot.js VELMORA_HTML QUESTION_FILE OUTPUT_FILE

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const site = require('../tests/browser/site');

const VIEWPORT = { width: 1000, height: 900 };
// The preview's question page is shown with its counter at this many seconds.
const COUNTER_SHOWN = '2';

async function main() {
  const [pageFile, questionFile, outputFile] = process.argv.slice(2);
  if (!pageFile || !questionFile || !outputFile) {
    throw new Error('usage: node web_screenshot.js VELMORA_HTML QUESTION_FILE OUTPUT_FILE');
  }
  const { playwright, chromiumPath } = site.browserOrExit('web page screenshot');
  const browser = await site.launchChromium(playwright, chromiumPath);
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1, locale: 'en-US' });
    const page = await context.newPage();
    await page.goto(pathToFileURL(path.resolve(pageFile)).href);
    await page.setInputFiles('#file', questionFile);
    await page.waitForSelector('body[data-runs="1"]');
    await page.locator('#problems li[data-line] button').first().click();
    await page.frameLocator('#preview').locator('a').first().click();
    // The preview is sandboxed away from the page; its document is reached
    // through the browser instead.
    const preview = await (await page.$('#preview')).contentFrame();
    await preview.waitForFunction((shown) => document.forms.form1?.text1.value === shown, COUNTER_SHOWN);
    await page.screenshot({ path: outputFile, fullPage: true });
    console.log(`${outputFile}: ${fs.statSync(outputFile).size} bytes`);
  } finally {
    await browser.close();
  }
}

main().catch((err) => {
  console.error(`web screenshot: ${err.message}`);
  process.exit(1);
});
