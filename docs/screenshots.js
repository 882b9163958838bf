'use strict';
// Writes the README's pictures of a generated site: index.png, question.png
// and answer.png, each clipped to the page's content; then the first question
// page of a site made with --phone, as a desktop window (phone-desktop.png)
// and a phone (phone-390.png) show it; and the first sheet of print.html
// from a site made with --print, printed to an A4 PDF and turned into a
// picture by pdftoppm (poppler-utils) as print.png.
// Usage: node screenshots.js VELMORA QUESTION_FILE OUTPUT_DIR

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const site = require('../tests/browser/site');

// Wide enough for the pages' 600-pixel tables and the body margin.
const VIEWPORT = { width: 640, height: 900 };
// White space kept round the content, the same as the body's own margin.
const CONTENT_MARGIN = 8;
// The question page is shown with its counter at this many seconds.
const COUNTER_SHOWN = '3';

function fail(message) {
  console.error(`screenshots: ${message}`);
  process.exit(1);
}

// The smallest box from the page's top left that holds every table and form.
function contentClip(page) {
  return page.evaluate((margin) => {
    const boxes = [...document.querySelectorAll('body > table, body > form')].map((el) =>
      el.getBoundingClientRect(),
    );
    return {
      x: 0,
      y: 0,
      width: Math.ceil(Math.max(...boxes.map((box) => box.right)) + margin),
      height: Math.ceil(Math.max(...boxes.map((box) => box.bottom)) + margin),
    };
  }, CONTENT_MARGIN);
}

async function shoot(page, outputFile) {
  await page.screenshot({ path: outputFile, clip: await contentClip(page) });
  console.log(`${outputFile}: ${fs.statSync(outputFile).size} bytes`);
}

// The first question page of siteDir on the given screen, its counter at
// COUNTER_SHOWN.
async function shootQuestion(browser, screen, siteDir, number, outputFile) {
  const context = await browser.newContext(screen.context);
  const page = await context.newPage();
  await page.goto(site.pageUrl(siteDir, site.questionPageName(number)));
  await page.waitForFunction((shown) => document.forms.form1.text1.value === shown, COUNTER_SHOWN);
  await shoot(page, outputFile);
  await context.close();
}

// A picture of a printed sheet: wide enough to read the questions in the
// README, small enough to keep the repository light.
const SHEET_PICTURE_DPI = '72';

// Prints print.html of siteDir to an A4 PDF and writes its first sheet as
// the PNG outputFile.
async function shootPrintedSheet(browser, siteDir, outputFile) {
  const page = await browser.newPage();
  await page.goto(site.pageUrl(siteDir, 'print.html'));
  const pdfFile = path.join(siteDir, 'print.pdf');
  await page.pdf({ path: pdfFile, format: 'A4', preferCSSPageSize: true });
  await page.close();
  const stem = outputFile.replace(/\.png$/, '');
  const run = spawnSync('pdftoppm', ['-png', '-r', SHEET_PICTURE_DPI, '-f', '1', '-l', '1', '-singlefile', pdfFile, stem]);
  if (run.error || run.status !== 0) fail(`pdftoppm (poppler-utils) could not draw ${pdfFile}`);
  console.log(`${outputFile}: ${fs.statSync(outputFile).size} bytes`);
}

async function main() {
  const [velmora, questionFile, outputDir] = process.argv.slice(2);
  if (!velmora || !questionFile || !outputDir) fail('usage: node screenshots.js VELMORA QUESTION_FILE OUTPUT_DIR');
  const playwright = site.loadPlaywright();
  if (!playwright) fail('playwright-core is not installed (run npm ci in tests/browser)');
  const chromium = site.findChromium();
  if (!chromium) fail('no Chromium found (set VELMORA_CHROMIUM or put chromium on PATH)');

  const first = site.readQuestions(questionFile)[0];
  if (!first) fail(`${questionFile} holds no questions`);
  const siteDir = site.buildSite(velmora, questionFile);
  let phoneDir = null;
  let printDir = null;
  const browser = await site.launchChromium(playwright, chromium);
  try {
    const page = await browser.newPage({ viewport: VIEWPORT, deviceScaleFactor: 1 });
    const open = (fileName) => page.goto(site.pageUrl(siteDir, fileName));

    await open('index.html');
    await shoot(page, path.join(outputDir, 'index.png'));

    await open(site.questionPageName(first.number));
    await page.waitForFunction((shown) => document.forms.form1.text1.value === shown, COUNTER_SHOWN);
    await shoot(page, path.join(outputDir, 'question.png'));

    await open(site.answerPageName(first.number));
    await shoot(page, path.join(outputDir, 'answer.png'));

    phoneDir = site.buildSite(velmora, questionFile, ['--phone']);
    await shootQuestion(browser, site.DESKTOP, phoneDir, first.number, path.join(outputDir, 'phone-desktop.png'));
    await shootQuestion(browser, site.PHONE, phoneDir, first.number, path.join(outputDir, 'phone-390.png'));

    printDir = site.buildSite(velmora, questionFile, ['--print']);
    await shootPrintedSheet(browser, printDir, path.join(outputDir, 'print.png'));
  } finally {
    await browser.close();
    fs.rmSync(siteDir, { recursive: true, force: true });
    if (phoneDir) fs.rmSync(phoneDir, { recursive: true, force: true });
    if (printDir) fs.rmSync(printDir, { recursive: true, force: true });
  }
}

main().catch((err) => fail(err.message));
