'use strict';
// Writes the README's pictures of a study site (velmora --study): an answer
// page after a wrong choice and after a right one, and the index with its
// marks and score, each on a desktop window (study-*-desktop.png) and on a
// phone (study-*-390.png). One learner answers the first question wrongly
// and the next two rightly; the record stays in the browser between pages.
// Usage: node study_screenshots.js VELMORA QUESTION_FILE OUTPUT_DIR

const fs = require('node:fs');
const path = require('node:path');
const site = require('../tests/browser/site');

const TITLE = 'Grammar Drill 1';
// Wide enough for the pages' 600 pixels and the body margin.
const DESKTOP = { viewport: { width: 640, height: 700 }, deviceScaleFactor: 1 };
// A phone at two device pixels per CSS pixel: sharp enough, and light.
const PHONE = { ...site.PHONE.context, deviceScaleFactor: 2 };

function fail(message) {
  console.error(`study screenshots: ${message}`);
  process.exit(1);
}

// The right choice of a question page shown: the label its answer page
// marks, read from that page as a learner would see it after choosing.
async function rightChoice(page) {
  return page.evaluate(() => document.body.dataset.rightChoice);
}

async function shoot(page, outputFile) {
  await page.screenshot({ path: outputFile, fullPage: true });
  console.log(`${outputFile}: ${fs.statSync(outputFile).size} bytes`);
}

// Follows the link that selector names and waits for the page it opens.
async function follow(page, selector) {
  await Promise.all([page.waitForNavigation(), page.click(selector)]);
}

async function walk(browser, context, siteDir, suffix, outputDir) {
  const page = await (await browser.newContext(context)).newPage();
  await page.goto(site.pageUrl(siteDir, 'index.html'));
  await follow(page, 'a[href="./lexon-001q.html"]');
  await page.waitForFunction(() => Number(document.getElementById('seconds').textContent) >= 3);
  // A wrong choice: the first that is not the right one.
  await page.goto(site.pageUrl(siteDir, 'lexon-001a.html'));
  const right = await rightChoice(page);
  const wrong = ['A', 'B', 'C', 'D'].find((label) => label !== right);
  await page.goto(site.pageUrl(siteDir, 'lexon-001q.html'));
  await page.waitForFunction(() => Number(document.getElementById('seconds').textContent) >= 3);
  await follow(page, `[data-choice="${wrong}"]`);
  await shoot(page, path.join(outputDir, `study-wrong-${suffix}.png`));
  for (let question = 2; question <= 3; question += 1) {
    await follow(page, '#next');
    await page.goto(page.url().replace('q.html', 'a.html'));
    const choice = await rightChoice(page);
    await page.goBack();
    await page.waitForFunction(() => Number(document.getElementById('seconds').textContent) >= 2);
    await follow(page, `[data-choice="${choice}"]`);
  }
  await shoot(page, path.join(outputDir, `study-right-${suffix}.png`));
  await follow(page, 'a[href="index.html"]');
  await shoot(page, path.join(outputDir, `study-index-${suffix}.png`));
  await page.context().close();
}

async function main() {
  const [velmora, questionFile, outputDir] = process.argv.slice(2);
  if (!velmora || !questionFile || !outputDir) fail('usage: node study_screenshots.js VELMORA QUESTION_FILE OUTPUT_DIR');
  const playwright = site.loadPlaywright();
  if (!playwright) fail('playwright-core is not installed (run npm ci in tests/browser)');
  const chromium = site.findChromium();
  if (!chromium) fail('no Chromium found (set VELMORA_CHROMIUM or put chromium on PATH)');
  const siteDir = site.buildSite(velmora, questionFile, ['--study', '--title', TITLE]);
  const browser = await site.launchChromium(playwright, chromium);
  try {
    await walk(browser, DESKTOP, siteDir, 'desktop', outputDir);
    await walk(browser, PHONE, siteDir, '390', outputDir);
  } finally {
    await browser.close();
    fs.rmSync(siteDir, { recursive: true, force: true });
  }
}

main().catch((err) => fail(err.message));
