'use strict';
// The web page, velmora.html, over file:// in the browser engine that
// VELMORA_ENGINE names (tests/browser/engines.js): what a teacher does with it
// in any browser. A question file chosen in it gives the console lines and
// the zip, byte for byte, that `velmora FILE` gives; a UTF-8 copy gives the
// same zip; slips are listed at their lines and a click shows the line; the
// preview walks the site, and a study site's preview, which keeps nothing,
// still gives verdicts and says that nothing is kept; and the page speaks
// Japanese to a Japanese browser with a switch to English. page.test.js holds the page to the rest of its
// behaviour in Chromium.
//
// Usage: node engines.test.js VELMORA_HTML GOLDEN_CASES_DIR
// Exits with SKIP_EXIT_CODE when the engine or its driver is missing, or the
// page was not built (web_page builds it), unless VELMORA_REQUIRE_BROWSER=1.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { describe, it, before, after } = require('node:test');
const engines = require('../browser/engines');

const REPOSITORY = path.resolve(__dirname, '..', '..');
const fflate = require(path.join(REPOSITORY, 'web', 'node_modules', 'fflate'));

const [pageFile, casesDir] = process.argv.slice(2);
if (!pageFile || !casesDir) {
  console.error('usage: node engines.test.js VELMORA_HTML GOLDEN_CASES_DIR');
  process.exit(2);
}
if (!fs.existsSync(pageFile)) engines.unavailable('web page in every engine', `${pageFile} was not built`);
const PAGE_URL = pathToFileURL(path.resolve(pageFile)).href;

const shiftJis = new TextDecoder('shift_jis');
const BASIC = path.join(casesDir, 'basic');
const BASIC_QUESTIONS = fs.readFileSync(path.join(BASIC, 'input', 'questions.txt'));
const SLIPS = fs.readFileSync(path.join(__dirname, 'slips.txt'));

function readExpected(dir) {
  return Object.fromEntries(
    fs
      .readdirSync(path.join(dir, 'expected'))
      .map((name) => [name, new Uint8Array(fs.readFileSync(path.join(dir, 'expected', name)))]),
  );
}

// Plain functions of the page, run inside it.
const runs = () => Number(document.body.dataset.runs);
const textOf = (selector) => document.querySelector(selector)?.textContent ?? null;
const findingLines = () => [...document.querySelectorAll('#problems li')].map((li) => li.dataset.line);

let engine;
before(async () => {
  engine = await engines.open('web page in every engine');
});
after(async () => {
  await engine?.close();
});

async function openPage(options = {}) {
  const page = await engine.newPage({ width: 1366, height: 900, ...options });
  await page.goto(PAGE_URL);
  return page;
}

// Chooses a file in the page and waits until the page has processed it.
async function chooseFile(page, name, bytes) {
  const before = await page.evaluate(runs);
  await page.setFiles('#file', [{ name, bytes }]);
  await page.waitFor((count) => Number(document.body.dataset.runs) === count, before + 1, {
    what: `the page to process ${name}`,
  });
}

// Downloads the zip with the button's own click: a mouse click straight after
// scrolling can land on the preview, which some engines draw in a process of
// their own, and Firefox's driver now and then loses a key pressed on it.
async function downloadZip(page) {
  const zip = await page.download(() => page.evaluate(() => document.getElementById('download').click()));
  return { name: zip.name, files: fflate.unzipSync(zip.bytes) };
}

describe(`velmora.html in ${engines.engineName()}`, () => {
  it('gives the console lines and the zip, byte for byte, that velmora gives', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', BASIC_QUESTIONS);
    const expectedConsole = shiftJis
      .decode(fs.readFileSync(path.join(BASIC, 'stdout')))
      .replace('Input File = ', 'Input File = questions.txt\n');
    assert.equal(await page.evaluate(textOf, '#console'), expectedConsole);
    const zip = await downloadZip(page);
    assert.equal(zip.name, 'questions.zip');
    assert.deepEqual(zip.files, readExpected(BASIC));
    assert.deepEqual(await page.problems(), []);
    await page.close();
  });

  it('makes the same zip of a UTF-8 copy, and says it converted it', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', Buffer.from(shiftJis.decode(BASIC_QUESTIONS), 'utf8'));
    assert.match(await page.evaluate(textOf, '#notice'), /^This file is UTF-8\. It was converted/);
    assert.deepEqual((await downloadZip(page)).files, readExpected(BASIC));
    await page.close();
  });

  it('lists each slip at its line and shows the line when its button is pressed', async () => {
    const page = await openPage();
    await chooseFile(page, 'slips.txt', SLIPS);
    assert.deepEqual(await page.evaluate(findingLines), ['2', '3', '4']);
    await page.click('#problems li[data-line="3"] button');
    const current = await page.waitFor(
      () => {
        const shown = [...document.querySelectorAll('#source li.current')];
        return shown.length > 0 && shown.map((li) => [...li.parentNode.children].indexOf(li) + 1);
      },
      null,
      { what: 'a line shown as the current one' },
    );
    assert.deepEqual(current, [3]);
    await page.close();
  });

  // Links in the preview are followed by the frame's own script, so a click
  // of the element in the frame is what a learner's click would be.
  it('walks the preview from the index to a question, its answer and the next question', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', BASIC_QUESTIONS);
    const steps = [
      ['001', 'I look forward to ( ) you again.'],
      ['(B)', 'Ans.'],
      ['NEXT', 'lexon-002a.html'],
    ];
    for (const [link, shown] of steps) {
      await page.waitFor(
        (text) => {
          const target = [...document.querySelectorAll('a')].find((a) => a.textContent.trim() === text);
          target?.click();
          return target !== undefined;
        },
        link,
        { frame: '#preview', what: `${link} in the preview` },
      );
      await page.waitFor(
        (wanted) => document.body.innerText.includes(wanted) || document.querySelector(`a[href="${wanted}"]`) !== null,
        shown,
        { frame: '#preview', what: `${shown} in the preview` },
      );
    }
    assert.deepEqual(await page.problems(), []);
    await page.close();
  });

  // The preview keeps nothing, as a browser that keeps nothing for file://
  // pages would: the verdicts still show, and the index says so.
  it('previews a study site that keeps nothing: the verdict shows, and the index says it is not kept', async () => {
    const page = await openPage();
    await page.click('#study');
    await page.waitFor(() => document.getElementById('study').checked, null, { what: 'the study box ticked' });
    await chooseFile(page, 'questions.txt', fs.readFileSync(path.join(casesDir, 'study', 'input', 'questions.txt')));
    const preview = { frame: '#preview' };
    const follow = (text) =>
      page.waitFor(
        (wanted) => {
          const target = [...document.querySelectorAll('a')].find((a) => a.textContent.trim() === wanted);
          target?.click();
          return target !== undefined;
        },
        text,
        { ...preview, what: `${text} in the preview` },
      );
    await follow('001');
    await page.waitFor(
      () => {
        const choice = document.querySelector('[data-choice="A"]');
        choice?.click();
        return choice !== null;
      },
      null,
      { ...preview, what: 'choice (A) in the preview' },
    );
    const marks = await page.waitFor(
      () =>
        document.querySelector('[data-verdict="wrong"]') !== null && {
          chosen: document.querySelector('[data-chosen]')?.id,
          correct: document.querySelector('[data-correct]')?.id,
        },
      null,
      { ...preview, what: 'the verdict in the preview' },
    );
    assert.deepEqual(marks, { chosen: 'choice-A', correct: 'choice-B' });
    await follow('TOP');
    await page.waitFor(() => document.getElementById('not-kept')?.hidden === false, null, {
      ...preview,
      what: 'the index saying that nothing is kept',
    });
    assert.deepEqual(await page.problems(), []);
    await page.close();
  });

  it('speaks Japanese to a Japanese browser, findings too, with a switch to English', async () => {
    const page = await openPage({ locale: 'ja-JP' });
    const heading = () => [document.documentElement.lang, document.querySelector('h1').textContent];
    assert.deepEqual(await page.evaluate(heading), ['ja', 'Velmora：問題ファイルから学習サイトを作る']);
    await chooseFile(page, 'slips.txt', SLIPS);
    const finding = '#problems li[data-line="2"]';
    assert.match(await page.evaluate(textOf, finding), /^2 行目 エラー .*[\u3040-\u30ff]/);
    await page.click('#language');
    assert.deepEqual(await page.evaluate(heading), ['en', 'Velmora: a study site from a question file']);
    assert.match(await page.evaluate(textOf, finding), /^Line 2 error 9 fields instead of 8: /);
    assert.equal(await page.evaluate(runs), 1);
    await page.close();
  });
});
