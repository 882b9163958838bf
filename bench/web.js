'use strict';
// The figures of bench/web.sh: fresh loads of velmora.html in headless
// Chromium, each taking the same question file and downloading its zip. The
// page marks its own moments with the standard Performance API, so what is
// timed is the page's work, not the driver's round trips:
//   ready: from the start of navigation to the 'velmora-ready' mark;
//   check + build: the 'velmora-run' measure;
//   zip: the 'velmora-zip' measure.
//
// Usage: node bench/web.js VELMORA_HTML QUESTION_FILE ROUNDS

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const site = require('../tests/browser/site');

// Most bytes, and milliseconds of each measure, that the page is meant for.
const TARGETS = { bytes: 400000, ready: 150, run: 100, zip: 300 };
const WAIT_MS = 30000;

const [pageFile, questionFile, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!pageFile || !questionFile || !(rounds > 0)) {
  console.error('usage: node bench/web.js VELMORA_HTML QUESTION_FILE ROUNDS');
  process.exit(2);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const verdict = (value, target) => (value <= target ? 'PASS' : 'MISS');

async function oneRound(browser, url, questions) {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('velmora-ready').length > 0, null, {
    timeout: WAIT_MS,
  });
  await page.setInputFiles('#file', { name: 'questions.txt', mimeType: 'text/plain', buffer: questions });
  await page.waitForSelector('body[data-runs="1"]', { timeout: WAIT_MS });
  await Promise.all([page.waitForEvent('download', { timeout: WAIT_MS }), page.click('#download')]);
  const figures = await page.evaluate(() => ({
    ready: performance.getEntriesByName('velmora-ready')[0].startTime,
    run: performance.getEntriesByName('velmora-run')[0].duration,
    zip: performance.getEntriesByName('velmora-zip')[0].duration,
  }));
  await context.close();
  return figures;
}

async function main() {
  const playwright = site.loadPlaywright();
  const chromium = site.findChromium();
  if (!playwright || !chromium) {
    console.log('web bench: playwright-core (npm ci in tests/browser) or Chromium is missing: nothing measured');
    return;
  }
  const bytes = fs.statSync(pageFile).size;
  const questions = fs.readFileSync(questionFile);
  const browser = await site.launchChromium(playwright, chromium);
  const figures = { ready: [], run: [], zip: [] };
  try {
    for (let i = 0; i < rounds; i += 1) {
      const round = await oneRound(browser, pathToFileURL(path.resolve(pageFile)).href, questions);
      for (const key of Object.keys(figures)) figures[key].push(round[key]);
    }
  } finally {
    await browser.close();
  }
  const lines = [
    ['page size', `${bytes} bytes`, `<= ${TARGETS.bytes}`, verdict(bytes, TARGETS.bytes)],
    ['page ready', `${median(figures.ready).toFixed(1)} ms`, `<= ${TARGETS.ready} ms`, verdict(median(figures.ready), TARGETS.ready)],
    [`check + build, ${path.basename(questionFile)}`, `${median(figures.run).toFixed(1)} ms`, `<= ${TARGETS.run} ms`, verdict(median(figures.run), TARGETS.run)],
    ['zip of that site', `${median(figures.zip).toFixed(1)} ms`, `<= ${TARGETS.zip} ms`, verdict(median(figures.zip), TARGETS.zip)],
  ];
  console.log(`medians of ${rounds} fresh page loads:`);
  for (const [what, value, target, result] of lines) {
    console.log(`  ${what.padEnd(40)} ${value.padStart(16)}   target ${target.padEnd(14)} ${result}`);
  }
}

main().catch((error) => {
  console.error(`web bench: ${error.message}`);
  process.exit(1);
});
