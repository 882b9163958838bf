'use strict';
// print.html, the paper copy that velmora --print writes beside the site, in
// the browser engine that VELMORA_ENGINE names (engines.js).
//
// On screen, in every engine: the heading with the title, the number of
// questions and the name line, every question in file order with its number,
// sentence and labelled choices, short choices sharing a row and long ones
// one to a row, text large enough for paper, a print button; the answer key
// after the questions.
//
// On paper, in Chromium only (the one engine that prints to PDF here): its
// Japanese drawn in a Japanese font, and the page printed to an A4 PDF and
// read back with pdftotext, sheet by sheet.
// Every question's number, sentence and (D) choice are on one sheet; the
// title and the name line are on the first; the key begins a sheet of its
// own; the examples file's questions take at most MOST_QUESTION_SHEETS
// sheets and its key MOST_KEY_SHEETS.
//
// Usage: node print.test.js VELMORA QUESTION_FILE
// Exits with SKIP_EXIT_CODE when the engine or its driver is missing, or,
// in Chromium, when pdftotext is missing, unless VELMORA_REQUIRE_BROWSER=1,
// when that is a failure.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const engines = require('./engines');
const site = require('./site');

const PRINT_FILE = 'print.html';
// The title is the question file's name without its extension; buildSite
// copies the file under one name.
const TITLE = 'questions';
const NAME_LINE = '　　年　　組　　番　氏名＿＿＿＿＿＿';
const KEY_HEADING = `${TITLE}　解答`;
const PRINT_BUTTON = '印刷する';
// 10.5 pt, the smallest text a sheet may have, in CSS pixels (96 per inch,
// 72 points per inch).
const SMALLEST_TEXT_PX = (10.5 * 96) / 72;
const MOST_QUESTION_SHEETS = 4;
const MOST_KEY_SHEETS = 1;
// pdftotext ends every sheet with a form feed.
const SHEET_END = '\f';

const [velmora, questionFile, ...rest] = process.argv.slice(2);
if (!velmora || !questionFile || rest.length > 0) {
  console.error('usage: node print.test.js VELMORA QUESTION_FILE');
  process.exit(2);
}

// What rendering leaves of a text: runs of HTML white space become one
// space and the ends are trimmed. U+3000 is not HTML white space and stays.
const visible = (text) => (text ?? '').replace(/[ \t\r\n\f]+/g, ' ').replace(/^ | $/g, '');
// A text as a PDF's text layer can be compared with it: pdftotext lays out
// lines and spaces as it sees fit, so every kind of blank is left out.
const unspaced = (text) => text.replace(/[\s\u3000]+/g, '');

// Everything print.html shows, read from the page as a reader sees it.
function readPrint() {
  const text = (element) => (element ? element.innerText : null);
  const top = (element) => element.getBoundingClientRect().top;
  return {
    lang: document.documentElement.lang,
    title: document.title,
    heading: [...document.querySelectorAll('header h1, header p')].map(text),
    button: text(document.querySelector('button')),
    buttonShown: document.querySelector('button')?.getBoundingClientRect().height > 0,
    questions: [...document.querySelectorAll('.q')].map((q) => {
      const choices = [...q.querySelectorAll('li')];
      return {
        number: text(q.querySelector('.n')),
        sentence: text(q.querySelector('p')),
        choices: choices.map(text),
        // How many distinct rows the four choices take on screen.
        rows: new Set(choices.map((li) => Math.round(top(li)))).size,
        box: q.querySelector('.box').getBoundingClientRect().height > 0,
      };
    }),
    keyHeading: text(document.querySelector('.key h2')),
    keyRows: [...document.querySelectorAll('.key tbody tr')].map((tr) => [...tr.cells].map(text)),
    keyAfterQuestions:
      top(document.querySelector('.key')) > Math.max(...[...document.querySelectorAll('.q')].map(top)),
    // The smallest font size of any text the sheet shows, in CSS pixels.
    smallestText: Math.min(
      ...[...document.querySelectorAll('header *, .q *, .key h2, .key th, .key td')].map((element) =>
        Number.parseFloat(getComputedStyle(element).fontSize),
      ),
    ),
  };
}

// How many of a record's choices the page puts in one row: the rule that
// velmora follows, by the widest choice as printed (a Shift_JIS byte a
// column, markup none).
function expectedRows(record) {
  const FOUR_TO_A_ROW = 14;
  const TWO_TO_A_ROW = 34;
  const width = (choice) =>
    new TextEncoder().encode(choice.replace(/<[^>]*>/g, '').replace(/&[^;\s]{1,8};/g, '&')).length +
    // TextEncoder gives UTF-8: three bytes for a Japanese character, where
    // Shift_JIS has two.
    -[...choice].filter((c) => c.codePointAt(0) > 0x7f).length;
  const widest = Math.max(...record.choices.map(width));
  if (widest <= FOUR_TO_A_ROW) return 1;
  if (widest <= TWO_TO_A_ROW) return 2;
  return 4;
}

// A font made for Japanese, by the family name the system gives it.
const JAPANESE_FONT = /\bJP\b|\bJapanese\b|Mincho|Gothic|IPA/i;

// The families Chromium drew the text of the first element matching selector
// in, through the DevTools protocol (the other engines have no such call).
async function fontsDrawing(chromium, selector) {
  const cdp = await chromium.context().newCDPSession(chromium);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts.map((font) => font.familyName);
}

// Only Chromium prints to PDF here; its sheets are read back with pdftotext.
const PRINTS_TO_PDF = engines.engineName() === 'chromium';
if (PRINTS_TO_PDF && spawnSync('pdftotext', ['-v']).error) {
  engines.unavailable('print.html in chromium', 'pdftotext (poppler-utils) is not installed');
}

// Reads a PDF's text sheet by sheet with pdftotext, each line of print as
// one line of text.
function pdfSheets(pdfFile) {
  const run = spawnSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdfFile, '-'], { encoding: 'utf8' });
  assert.equal(run.status, 0, `pdftotext failed: ${run.stderr}`);
  const sheets = run.stdout.split(SHEET_END);
  if (sheets.at(-1).trim() === '') sheets.pop();
  return sheets;
}

describe('print.html', () => {
  let engine;
  let page;
  let siteDir;
  let shown;
  const questions = site.readQuestions(questionFile);

  before(async () => {
    siteDir = site.buildSite(velmora, questionFile, ['--print']);
    engine = await engines.open('print.html');
    page = await engine.newPage({ width: 1024, height: 768 });
    await page.goto(site.pageUrl(siteDir, PRINT_FILE));
    shown = await page.evaluate(readPrint);
  });

  after(async () => {
    await engine?.close();
    if (siteDir) fs.rmSync(siteDir, { recursive: true, force: true });
  });

  it('heads the sheet with the title, the number of questions and the name line', () => {
    assert.equal(shown.lang, 'ja');
    assert.equal(shown.title, TITLE);
    assert.deepEqual(shown.heading.map(visible), [TITLE, `全${questions.length}問`, NAME_LINE]);
  });

  it('shows every question in file order, choices beside their labels, each with an answer box', () => {
    assert.deepEqual(
      shown.questions.map(({ number, sentence, choices }) => ({
        number: visible(number),
        sentence: visible(sentence),
        choices: choices.map(visible),
      })),
      questions.map((q) => ({
        number: `${q.number}.`,
        sentence: visible(q.text),
        choices: q.choices.map((choice, k) => `(${'ABCD'[k]}) ${visible(choice)}`),
      })),
    );
    assert.ok(shown.questions.every((q) => q.box), 'every question has its answer box');
  });

  it('puts short choices four or two to a row and long ones one to a row', () => {
    assert.deepEqual(
      shown.questions.map((q) => q.rows),
      questions.map(expectedRows),
    );
    const rows = new Set(shown.questions.map((q) => q.rows));
    assert.ok(rows.has(1) && rows.size > 1, 'the examples file has short choices and longer ones');
  });

  it('prints no text smaller than 10.5 pt', () => {
    assert.ok(shown.smallestText >= SMALLEST_TEXT_PX - 0.01, `${shown.smallestText}px`);
  });

  it('has a print button, and the answer key after the questions', () => {
    assert.equal(visible(shown.button), PRINT_BUTTON);
    assert.ok(shown.buttonShown);
    assert.ok(shown.keyAfterQuestions);
    assert.equal(visible(shown.keyHeading), KEY_HEADING);
    assert.deepEqual(
      shown.keyRows.map((cells) => cells.map(visible)),
      questions.map((q) => [String(q.number), visible(q.answer), visible(q.note)]),
    );
  });

  const onPaper = { skip: PRINTS_TO_PDF ? false : 'only Chromium prints to PDF here' };
  it('draws Japanese in a Japanese font', onPaper, async () => {
    // The name line is Japanese alone; the key's first note too.
    for (const selector of ['header p:last-child', '.key tbody td:nth-child(3)']) {
      const families = await fontsDrawing(page.playwright(), selector);
      assert.ok(families.length > 0 && families.every((family) => JAPANESE_FONT.test(family)), `${selector}: ${families}`);
    }
  });

  it('prints to A4 with no question cut across sheets and the key on a sheet of its own', onPaper, async () => {
    const pdfFile = path.join(siteDir, 'print.pdf');
    await page.playwright().pdf({ path: pdfFile, format: 'A4', preferCSSPageSize: true });
    const sheets = pdfSheets(pdfFile);
    const flat = sheets.map(unspaced);
    const sheetOf = (text) => flat.findIndex((sheet) => sheet.includes(unspaced(text)));

    assert.ok(flat[0].includes(unspaced(TITLE)), 'the title is on sheet 1');
    assert.ok(flat[0].includes(unspaced(NAME_LINE)), 'the name line is on sheet 1');

    const keySheet = sheetOf(KEY_HEADING);
    assert.ok(keySheet > 0, 'the key is printed, after the questions');
    for (const q of shown.questions) {
      const where = sheetOf(`${visible(q.number)}${visible(q.sentence)}`);
      assert.ok(where >= 0 && where < keySheet, `question ${q.number} is on a sheet before the key`);
      assert.ok(flat[where].includes(unspaced(q.choices[3])), `question ${q.number}'s (D) is on its sheet`);
      assert.ok(!flat[keySheet].includes(unspaced(q.sentence)), 'the key sheet holds no question');
    }
    assert.ok(keySheet <= MOST_QUESTION_SHEETS, `${keySheet} sheets of questions`);
    assert.ok(sheets.length - keySheet <= MOST_KEY_SHEETS, `${sheets.length - keySheet} sheets of key`);
  });
});
