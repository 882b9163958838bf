'use strict';
// The figures of bench/web.sh: fresh loads of velmora.html in headless
// Chromium, each taking the same question file and downloading its zip. The
// page marks its own moments with the standard Performance API, so what is
// timed is the page's work, not the driver's round trips:
//   ready: from the start of navigation to the 'velmora-ready' mark;
//   check + build: the 'velmora-run' measure;
//   zip: the 'velmora-zip' measure;
//   zip levels: fflate's zipSync of that same site at each level of
//   ZIP_LEVELS, once in each of fresh pages, with the zip's size, so that
//   the page's level (ZIP_LEVEL in web/page.js) is the one that gives the
//   smallest zip within the zip's target;
//   memory: what one page holds after a 50 MB file and 20 of the question
//   file, against what it held with the question file's site shown (so that
//   the preview's own process is running), after a garbage collection: its
//   JavaScript heap with the buffers behind it (the WebAssembly memory among
//   them), and the resident size of the renderer processes of a browser
//   started for this page alone.
//
// Usage: node bench/web.js VELMORA_HTML QUESTION_FILE ROUNDS

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const site = require('../tests/browser/site');

const fflate = require(path.join(__dirname, '..', 'web', 'node_modules', 'fflate'));

// Most bytes, and milliseconds of each measure, that the page is meant for.
const TARGETS = { bytes: 400000, ready: 150, run: 20, zip: 40, memory: 200 };
// The levels of fflate's deflate that are measured: 0 stores the files as
// they are.
const ZIP_LEVELS = [0, 1, 3, 6, 9];
const LARGE_FILE_BYTES = 50 << 20;
const SMALL_FILES = 20;
const MB = 1 << 20;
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
  // By keyboard: a click straight after scrolling can land on the preview,
  // whose frame Chromium draws in a process of its own.
  await page.focus('#download');
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: WAIT_MS }),
    page.keyboard.press('Enter'),
  ]);
  const zip = fs.readFileSync(await download.path());
  const figures = await page.evaluate(() => ({
    ready: performance.getEntriesByName('velmora-ready')[0].startTime,
    run: performance.getEntriesByName('velmora-run')[0].duration,
    zip: performance.getEntriesByName('velmora-zip')[0].duration,
  }));
  await context.close();
  return { ...figures, zipBytes: zip };
}

// How long zipSync takes at level, in a fresh page, for files (name ->
// bytes), and the size of the zip it makes.
async function zipAtLevel(browser, url, files, level) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('velmora-ready').length > 0, null, {
    timeout: WAIT_MS,
  });
  const encoded = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes).toString('base64')]));
  const figure = await page.evaluate(
    ([given, zipLevel]) => {
      const decoded = Object.fromEntries(
        Object.entries(given).map(([name, text]) => [name, Uint8Array.from(atob(text), (c) => c.charCodeAt(0))]),
      );
      const start = performance.now();
      const zip = fflate.zipSync(decoded, { level: zipLevel, mtime: new Date(1980, 0, 1) });
      return { ms: performance.now() - start, bytes: zip.length };
    },
    [encoded, level],
  );
  await context.close();
  return figure;
}

// The resident size, in bytes, of every renderer process of the browser;
// null where /proc cannot tell (not Linux).
async function renderersResident(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let total = 0;
  for (const info of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      total += Number(/VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${info.id}/status`, 'utf8'))[1]) * 1024;
    } catch {
      return null;
    }
  }
  return total;
}

async function memoryRound(browser, url, questions) {
  const cdp = await browser.newBrowserCDPSession();
  const context = await browser.newContext();
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const held = async () => {
    await session.send('HeapProfiler.collectGarbage');
    const heap = await session.send('Runtime.getHeapUsage');
    return { page: heap.usedSize + (heap.backingStorageSize || 0), renderers: await renderersResident(cdp) };
  };
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('velmora-ready').length > 0, null, {
    timeout: WAIT_MS,
  });
  const choose = async (file, run) => {
    await page.setInputFiles('#file', file ?? { name: 'questions.txt', mimeType: 'text/plain', buffer: questions });
    await page.waitForSelector(`body[data-runs="${run}"]`, { timeout: WAIT_MS });
  };
  await choose(null, 1);
  const before = await held();
  const large = path.join(fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'velmora-bench-')), 'large.txt');
  fs.writeFileSync(large, Buffer.concat(Array(Math.ceil(LARGE_FILE_BYTES / questions.length)).fill(questions)));
  const files = [large, ...Array(SMALL_FILES).fill(null)];
  for (const [i, file] of files.entries()) await choose(file, i + 2);
  const after = await held();
  fs.rmSync(path.dirname(large), { recursive: true });
  await context.close();
  return {
    page: (after.page - before.page) / MB,
    renderers: before.renderers === null ? null : (after.renderers - before.renderers) / MB,
  };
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
  const url = pathToFileURL(path.resolve(pageFile)).href;
  const levels = [];
  try {
    let zipBytes = null;
    for (let i = 0; i < rounds; i += 1) {
      const round = await oneRound(browser, url, questions);
      for (const key of Object.keys(figures)) figures[key].push(round[key]);
      zipBytes = round.zipBytes;
    }
    const files = fflate.unzipSync(new Uint8Array(zipBytes));
    for (const level of ZIP_LEVELS) {
      const times = [];
      let bytes = 0;
      for (let i = 0; i < rounds; i += 1) {
        const figure = await zipAtLevel(browser, url, files, level);
        times.push(figure.ms);
        bytes = figure.bytes;
      }
      levels.push({ level, ms: median(times), bytes });
    }
  } finally {
    await browser.close();
  }
  const alone = await site.launchChromium(playwright, chromium);
  try {
    figures.memory = await memoryRound(alone, pathToFileURL(path.resolve(pageFile)).href, questions);
  } finally {
    await alone.close();
  }
  const { memory } = figures;
  const grew = Math.max(memory.page, memory.renderers ?? 0);
  const lines = [
    ['page size', `${bytes} bytes`, `<= ${TARGETS.bytes}`, verdict(bytes, TARGETS.bytes)],
    ['page ready', `${median(figures.ready).toFixed(1)} ms`, `<= ${TARGETS.ready} ms`, verdict(median(figures.ready), TARGETS.ready)],
    [`check + build, ${path.basename(questionFile)}`, `${median(figures.run).toFixed(1)} ms`, `<= ${TARGETS.run} ms`, verdict(median(figures.run), TARGETS.run)],
    ['zip of that site', `${median(figures.zip).toFixed(1)} ms`, `<= ${TARGETS.zip} ms`, verdict(median(figures.zip), TARGETS.zip)],
    [
      `memory after 50 MB + ${SMALL_FILES} files`,
      `+${memory.page.toFixed(1)} MB page, ` +
        (memory.renderers === null ? 'renderers unknown' : `+${memory.renderers.toFixed(1)} MB renderers`),
      `<= ${TARGETS.memory} MB`,
      verdict(grew, TARGETS.memory),
    ],
  ];
  console.log(`medians of ${rounds} fresh page loads (memory: one page):`);
  for (const { level, ms, bytes: size } of levels) {
    lines.push([`  the zip at level ${level}: ${size} bytes`, `${ms.toFixed(1)} ms`, `<= ${TARGETS.zip} ms`, verdict(ms, TARGETS.zip)]);
  }
  for (const [what, value, target, result] of lines) {
    console.log(`  ${what.padEnd(40)} ${value.padStart(16)}   target ${target.padEnd(14)} ${result}`);
  }
  const fitting = levels.filter((l) => l.ms <= TARGETS.zip).sort((a, b) => a.bytes - b.bytes)[0];
  console.log(
    fitting
      ? `  the smallest zip within ${TARGETS.zip} ms: level ${fitting.level} (${fitting.bytes} bytes)`
      : `  no level makes the zip within ${TARGETS.zip} ms`,
  );
}

main().catch((error) => {
  console.error(`web bench: ${error.message}`);
  process.exit(1);
});
