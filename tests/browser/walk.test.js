'use strict';
// End-to-end walk through a site that velmora writes, in headless Chromium
// over file:// URLs: what a learner sees on each page and where each link
// leads. Texts are compared with the question file as decoded here, so a
// page that declared or copied its Shift_JIS wrongly shows up as a mismatch.
//
// Usage: node walk.test.js VELMORA QUESTION_FILE
// Exits with SKIP_EXIT_CODE when the browser or playwright-core is missing,
// unless VELMORA_REQUIRE_BROWSER=1, when that is a failure.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { describe, it, before, after } = require('node:test');
const site = require('./site');

const TITLE_TEXT = 'Velmora version 1.00';
const CELLS_PER_ROW = 10;
const LABELS = ['(A)', '(B)', '(C)', '(D)'];
const EXPLANATION_HEADING = '解説';

// The counter adds one each second from the load event on. After this long it
// should read 2; a loaded machine may delay timers, so a low reading gets
// COUNTER_SLACK_MS more to catch up, while a high one means it runs too fast.
const COUNTER_WAIT_MS = 2500;
const COUNTER_SLACK_MS = 5000;
const COUNTER_EXPECTED = 2;

function exitUnavailable(what) {
  if (process.env.VELMORA_REQUIRE_BROWSER === '1') {
    console.error(`browser walk: ${what}, and VELMORA_REQUIRE_BROWSER=1 requires it`);
    process.exit(1);
  }
  console.log(`browser walk skipped: ${what}`);
  process.exit(site.SKIP_EXIT_CODE);
}

const [velmora, questionFile] = process.argv.slice(2);
if (!velmora || !questionFile) {
  console.error('usage: node walk.test.js VELMORA QUESTION_FILE');
  process.exit(2);
}
if (!fs.existsSync(questionFile)) {
  console.error(`browser walk: no question file ${questionFile}`);
  process.exit(2);
}
const playwright = site.loadPlaywright();
if (!playwright) exitUnavailable('playwright-core is not installed (run npm ci in tests/browser)');
const chromiumPath = site.findChromium();
if (!chromiumPath) exitUnavailable('no Chromium found (set VELMORA_CHROMIUM or put chromium on PATH)');

// What rendering leaves of a text: runs of HTML white space become one space
// and the ends are trimmed. U+3000 is not HTML white space and stays.
const visible = (text) => (text ?? '').replace(/[ \t\r\n\f]+/g, ' ').trim();

// The main table of a question or answer page, as the learner reads it.
function readQuestionTable(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelector('table').rows];
    const cellText = (row, i) => row.cells[i].innerText;
    return {
      number: cellText(rows[0], 0),
      note: cellText(rows[0], 1),
      text: cellText(rows[1], 0),
      labels: rows.slice(2).map((row) => cellText(row, 0)),
      choices: rows.slice(2).map((row) => cellText(row, 1)),
    };
  });
}

async function assertShowsQuestion(page, record) {
  const shown = await readQuestionTable(page);
  assert.deepEqual(
    {
      number: visible(shown.number),
      note: visible(shown.note),
      text: visible(shown.text),
      labels: shown.labels.map(visible),
      choices: shown.choices.map(visible),
    },
    {
      number: site.pad3(record.number),
      note: visible(record.note),
      text: visible(record.text),
      labels: LABELS,
      choices: record.choices.map(visible),
    },
    `question ${record.number} as shown on ${page.url()}`,
  );
}

async function assertShowsAnswer(page, record) {
  await assertShowsQuestion(page, record);
  const answer = await page.evaluate(() => {
    const label = [...document.querySelectorAll('td')].find((td) => td.innerText.trim() === 'Ans.');
    return label?.nextElementSibling?.innerText ?? null;
  });
  assert.equal(visible(answer), visible(record.answer), `answer text on ${page.url()}`);
  assert.ok(
    await page.getByText(EXPLANATION_HEADING, { exact: true }).isVisible(),
    `heading ${EXPLANATION_HEADING} on ${page.url()}`,
  );
}

// Clicks the link with exactly this text and waits for the page it opens.
async function follow(page, linkText) {
  await page.getByRole('link', { name: linkText, exact: true }).click();
  await page.waitForLoadState('load');
}

async function assertNextIsNotALink(page) {
  assert.equal(await page.getByRole('link', { name: 'NEXT', exact: true }).count(), 0, 'last NEXT is a link');
  assert.ok(await page.getByText('NEXT', { exact: true }).isVisible(), 'last answer page shows NEXT');
}

describe('a learner working through a velmora site in Chromium', () => {
  let browser;
  let siteDir;
  let questions;
  const url = (fileName) => site.pageUrl(siteDir, fileName);

  before(async () => {
    questions = site.readQuestions(questionFile);
    assert.ok(questions.length > 0, `${questionFile} holds no questions`);
    siteDir = site.buildSite(velmora, questionFile);
    browser = await site.launchChromium(playwright, chromiumPath);
  });

  after(async () => {
    await browser?.close();
    if (siteDir) fs.rmSync(siteDir, { recursive: true, force: true });
  });

  const openPage = async (fileName) => {
    const page = await browser.newPage();
    await page.goto(url(fileName));
    return page;
  };

  it('index.html shows the title and one cell per question, ten to a row, in file order', async () => {
    const page = await openPage('index.html');
    assert.ok(await page.getByText(TITLE_TEXT, { exact: true }).isVisible(), `title ${TITLE_TEXT}`);

    const rows = await page.evaluate(() =>
      [...document.querySelector('table').rows].slice(1).map((row) =>
        [...row.cells].map((cell) => ({ text: cell.innerText, href: cell.querySelector('a')?.href ?? null })),
      ),
    );
    const expectedCells = questions.map((q) => ({
      text: site.pad3(q.number),
      href: url(site.questionPageName(q.number)),
    }));
    const expectedRows = [];
    for (let i = 0; i < expectedCells.length; i += CELLS_PER_ROW) {
      expectedRows.push(expectedCells.slice(i, i + CELLS_PER_ROW));
    }
    assert.deepEqual(
      rows.map((row) => row.map((cell) => ({ ...cell, text: visible(cell.text) }))),
      expectedRows,
    );
    await page.close();
  });

  it('the elapsed-time field reads 0 on arrival and then counts the seconds', async () => {
    const page = await openPage(site.questionPageName(questions[0].number));
    const field = page.locator('input[name="text1"]');
    assert.equal(await field.inputValue(), '0');

    await page.waitForTimeout(COUNTER_WAIT_MS);
    const seconds = Number(await field.inputValue());
    assert.ok(Number.isInteger(seconds), `counter shows ${seconds}`);
    assert.ok(seconds <= COUNTER_EXPECTED + 1, `counter shows ${seconds} after ${COUNTER_WAIT_MS} ms`);
    if (seconds < COUNTER_EXPECTED) {
      await page.waitForFunction(
        (expected) => Number(document.forms.form1.text1.value) >= expected,
        COUNTER_EXPECTED,
        { timeout: COUNTER_SLACK_MS },
      );
    }
    await page.close();
  });

  it('from the first cell, labels, NEXT and TOP lead through every question in file order', async () => {
    const page = await openPage('index.html');
    await page.locator('table a').first().click();
    await page.waitForLoadState('load');

    for (const [i, record] of questions.entries()) {
      const questionUrl = url(site.questionPageName(record.number));
      const answerUrl = url(site.answerPageName(record.number));
      assert.equal(page.url(), questionUrl, `page reached for question ${i + 1} of the file`);
      await assertShowsQuestion(page, record);

      for (const label of LABELS) {
        await follow(page, label);
        assert.equal(page.url(), answerUrl, `${label} on ${questionUrl}`);
        await page.goBack();
      }
      await follow(page, LABELS[i % LABELS.length]);
      await assertShowsAnswer(page, record);

      await follow(page, 'TOP');
      assert.equal(page.url(), url('index.html'), `TOP on ${answerUrl}`);
      await page.goBack();

      if (i === questions.length - 1) await assertNextIsNotALink(page);
      else await follow(page, 'NEXT');
    }
    await page.close();
  });

  it('english.css makes paragraphs 12px and links blue without underline', async () => {
    const first = questions[0].number;
    for (const fileName of ['index.html', site.questionPageName(first), site.answerPageName(first)]) {
      const page = await openPage(fileName);
      const style = await page.evaluate(() => {
        const computed = (selector) => getComputedStyle(document.querySelector(selector));
        const p = computed('p');
        const a = computed('a');
        return { pFontSize: p.fontSize, aColor: a.color, aDecoration: a.textDecorationLine };
      });
      assert.deepEqual(
        style,
        { pFontSize: '12px', aColor: 'rgb(0, 0, 255)', aDecoration: 'none' },
        `styles on ${fileName}`,
      );
      await page.close();
    }
  });
});
