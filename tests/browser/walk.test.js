'use strict';
// End-to-end walk through a site that velmora writes, in the browser engine
// that VELMORA_ENGINE names (engines.js), over file:// URLs: what a learner
// sees on each page and where each link leads. Texts are compared with the
// question file as decoded here, so a page that declared or copied its
// Shift_JIS wrongly shows up as a mismatch.
//
// With --phone the site is made with velmora --phone and walked twice, on a
// desktop window and on a phone. On the desktop every page must look, pixel
// for pixel (element for element in WebKit), as the same page made without
// --phone; on the phone every page
// must fit the screen's width, with text of at least PHONE_FONT_PX and
// choice labels that are touch targets at least TOUCH_TARGET_PX high.
//
// Usage: node walk.test.js VELMORA QUESTION_FILE [--phone]
// Exits with SKIP_EXIT_CODE when the engine or its driver is missing, unless
// VELMORA_REQUIRE_BROWSER=1, when that is a failure.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { describe, it, before, after } = require('node:test');
const engines = require('./engines');
const site = require('./site');

// The title every page shows: the project's version, as "%4.2f" shows it.
const PROJECT_VERSION = process.env.VELMORA_PROJECT_VERSION;
assert.ok(PROJECT_VERSION, 'VELMORA_PROJECT_VERSION names the version the pages show');
const TITLE_TEXT = `Velmora version ${Number(PROJECT_VERSION).toFixed(2)}`;
const CELLS_PER_ROW = 10;
const LABELS = ['(A)', '(B)', '(C)', '(D)'];
const EXPLANATION_HEADING = '解説';

// The counter adds one each second from the load event on, so it cannot read
// COUNTER_EXPECTED before that many seconds since the page began to load; a
// loaded machine may delay timers, so it gets COUNTER_SLACK_MS more.
const COUNTER_EXPECTED = 2;
const SECOND_MS = 1000;
const COUNTER_SLACK_MS = 5000;

// What a page made with --phone must give on a phone, in CSS pixels.
const PHONE_FONT_PX = 16;
const TOUCH_TARGET_PX = 44;

const [velmora, questionFile, ...rest] = process.argv.slice(2);
const phone = rest.length === 1 && rest[0] === '--phone';
if (!velmora || !questionFile || (rest.length > 0 && !phone)) {
  console.error('usage: node walk.test.js VELMORA QUESTION_FILE [--phone]');
  process.exit(2);
}
if (!fs.existsSync(questionFile)) {
  console.error(`browser walk: no question file ${questionFile}`);
  process.exit(2);
}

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
  const where = await page.url();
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
    `question ${record.number} as shown on ${where}`,
  );
}

async function assertShowsAnswer(page, record) {
  await assertShowsQuestion(page, record);
  const where = await page.url();
  const shown = await page.evaluate((heading) => {
    const label = [...document.querySelectorAll('td')].find((td) => td.innerText.trim() === 'Ans.');
    const headings = [...document.querySelectorAll('p')].filter((p) => p.innerText.trim() === heading);
    return {
      answer: label?.nextElementSibling?.innerText ?? null,
      headingVisible: headings.length === 1 && headings[0].checkVisibility(),
    };
  }, EXPLANATION_HEADING);
  assert.equal(visible(shown.answer), visible(record.answer), `answer text on ${where}`);
  assert.ok(shown.headingVisible, `one visible heading ${EXPLANATION_HEADING} on ${where}`);
}

// Maps each text to the absolute targets of the links that read exactly that
// text: one entry for a single link, none when the text is no link.
function linkTargets(page, texts) {
  return page.evaluate(
    (wanted) =>
      Object.fromEntries(
        wanted.map((text) => [
          text,
          [...document.querySelectorAll('a')].filter((a) => a.innerText.trim() === text).map((a) => a.href),
        ]),
      ),
    texts,
  );
}

// The attribute that marks the link a walk is about to follow: links are
// chosen by the text they show, and the harness clicks by selector.
const CHOSEN = 'data-walk-chosen';

// Clicks with the mouse, or taps on a touch screen, the one link that reads
// exactly linkText and waits for the page it opens.
async function followLink(page, linkText) {
  const count = await page.evaluate(
    ({ text, chosen }) => {
      // A page restored from the back-forward cache keeps its last choice.
      for (const a of document.querySelectorAll(`[${chosen}]`)) a.removeAttribute(chosen);
      const links = [...document.querySelectorAll('a')].filter((a) => a.innerText.trim() === text);
      for (const a of links) a.setAttribute(chosen, '');
      return links.length;
    },
    { text: linkText, chosen: CHOSEN },
  );
  assert.equal(count, 1, `links reading ${linkText} on ${await page.url()}`);
  await page.follow(`a[${CHOSEN}]`);
}

async function assertNextIsNotALink(page) {
  const next = await page.evaluate(() => {
    const shown = [...document.querySelectorAll('body *')].filter(
      (el) => el.children.length === 0 && el.innerText.trim() === 'NEXT',
    );
    return shown.map((el) => ({ inLink: el.closest('a') !== null, visible: el.checkVisibility() }));
  });
  assert.deepEqual(next, [{ inLink: false, visible: true }], 'NEXT on the last answer page');
}

// How a page lays out on a phone, in CSS pixels: the layout viewport's width
// (the screen's own only when the viewport line is honoured), how far the
// page reaches sideways, and the font size of every text the learner must
// read (the question, the choices, the answer, the index numbers) with the
// height of each choice label's link.
function measureOnPhone(page) {
  return page.evaluate(() => {
    const fontPx = (el) => Number.parseFloat(getComputedStyle(el).fontSize);
    const tables = [...document.querySelectorAll('table')];
    const main = tables[0];
    const texts = [];
    const labelHeights = [];
    if (main.rows[0].cells.length === 1) {
      texts.push(...[...main.querySelectorAll('a')].map(fontPx));  // the index numbers
    } else {
      texts.push(...[...main.rows[1].cells[0].querySelectorAll('p')].map(fontPx));  // the question
      for (const row of [...main.rows].slice(2)) {
        texts.push(...[...row.cells[1].querySelectorAll('p')].map(fontPx));  // a choice
        const label = row.cells[0].querySelector('a');
        if (label) {
          texts.push(fontPx(label));
          labelHeights.push(label.getBoundingClientRect().height);
        }
      }
      const ans = [...document.querySelectorAll('td')].find((td) => td.innerText.trim() === 'Ans.');
      if (ans) texts.push(...[...ans.nextElementSibling.querySelectorAll('p')].map(fontPx));
    }
    return {
      layoutWidth: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      smallestText: Math.min(...texts),
      texts: texts.length,
      labelHeights,
    };
  });
}

// The smallest figures of every page measured on the phone, for the report.
const phoneFigures = { pages: 0, widestScroll: 0, smallestText: Infinity, lowestLabel: Infinity };

async function assertReadableOnPhone(page, layoutWidth) {
  const shown = await measureOnPhone(page);
  const where = await page.url();
  assert.equal(shown.layoutWidth, layoutWidth, `layout viewport of ${where}: the viewport line is honoured`);
  assert.ok(shown.scrollWidth <= shown.layoutWidth, `${where} scrolls sideways: ${shown.scrollWidth} px`);
  assert.ok(shown.texts > 0, `texts measured on ${where}`);
  assert.ok(shown.smallestText >= PHONE_FONT_PX, `smallest text on ${where}: ${shown.smallestText} px`);
  for (const height of shown.labelHeights) {
    assert.ok(height >= TOUCH_TARGET_PX, `a choice label on ${where} is ${height} px high`);
  }
  phoneFigures.pages += 1;
  phoneFigures.widestScroll = Math.max(phoneFigures.widestScroll, shown.scrollWidth);
  phoneFigures.smallestText = Math.min(phoneFigures.smallestText, shown.smallestText);
  phoneFigures.lowestLabel = Math.min(phoneFigures.lowestLabel, ...shown.labelHeights);
}

// One walk per screen: a default window for a site made as usual; with
// --phone, a desktop window and a phone.
const screens = phone ? [site.DESKTOP, site.PHONE] : [{ name: '', context: {} }];

// A screen of site.js as the harness's page options.
function pageOptions({ viewport, deviceScaleFactor, isMobile, hasTouch }) {
  return { ...viewport, scale: deviceScaleFactor, mobile: isMobile, touch: hasTouch };
}

// Counters stopped and back at 0, so that a screenshot of a question page
// shows the same 0 whenever it is taken: every interval the page set is
// cleared. Timer ids are counted up from 1 in each engine, so a timer set
// now has the highest id there is.
function stopCounters() {
  const newest = setTimeout(() => {}, 0);
  for (let id = 1; id <= newest; id += 1) clearInterval(id);
  for (const form of document.forms) if (form.text1) form.text1.value = '0';
}

// Every element the learner sees, with its box and what its text looks like;
// the head, where --phone adds its viewport line, shows nothing.
function layoutOf() {
  return [document.body, ...document.body.querySelectorAll('*')].map((el) => {
    const box = el.getBoundingClientRect();
    const style = getComputedStyle(el);
    return [el.tagName, box.x, box.y, box.width, box.height, style.font, style.color, style.backgroundColor];
  });
}

let engine;
before(async () => {
  engine = await engines.open('browser walk');
});
after(async () => {
  await engine?.close();
});

for (const screen of screens) {
  const onPhone = screen === site.PHONE;
  const title = `a learner working through a velmora${phone ? ' --phone' : ''} site in ${engines.engineName()}`;
  describe(screen.name ? `${title}, ${screen.name}` : title, () => {
    let siteDir;
    let questions;
    const url = (fileName) => site.pageUrl(siteDir, fileName);

    before(async () => {
      questions = site.readQuestions(questionFile);
      assert.ok(questions.length > 0, `${questionFile} holds no questions`);
      // A repeated number shares its pages with a later line, so the walk
      // could not tell the two apart.
      const numbers = questions.map((q) => q.number);
      assert.equal(new Set(numbers).size, numbers.length, `${questionFile} repeats a question number`);
      siteDir = site.buildSite(velmora, questionFile, phone ? ['--phone'] : []);
    });

    after(async () => {
      if (siteDir) fs.rmSync(siteDir, { recursive: true, force: true });
    });

    const openPage = async (fileName) => {
      const page = await engine.newPage(pageOptions(screen.context));
      await page.goto(url(fileName));
      return page;
    };
    const follow = followLink;
    const checkScreen = async (page) => {
      if (onPhone) await assertReadableOnPhone(page, screen.context.viewport.width);
    };

    it('index.html shows the title and one cell per question, ten to a row, in file order', async () => {
      const page = await openPage('index.html');
      const titleShown = await page.evaluate(
        (text) =>
          [...document.querySelectorAll('body *')].some(
            (el) => el.children.length === 0 && el.innerText.trim() === text && el.checkVisibility(),
          ),
        TITLE_TEXT,
      );
      assert.ok(titleShown, `title ${TITLE_TEXT}`);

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
      await checkScreen(page);
      await page.close();
    });

    // The page's own clock says when the counter first reads COUNTER_EXPECTED:
    // never before that many seconds from the start of its load.
    it('the elapsed-time field reads 0 on arrival and then counts the seconds', async () => {
      const page = await openPage(site.questionPageName(questions[0].number));
      const readCounter = () => document.forms.form1.text1.value;
      assert.equal(await page.evaluate(readCounter), '0');

      const reached = await page.waitFor(
        (expected) => {
          const seconds = Number(document.forms.form1.text1.value);
          return seconds >= expected ? { seconds, atMs: performance.now() } : null;
        },
        COUNTER_EXPECTED,
        { timeout: COUNTER_EXPECTED * SECOND_MS + COUNTER_SLACK_MS, what: `the counter to read ${COUNTER_EXPECTED}` },
      );
      assert.equal(reached.seconds, COUNTER_EXPECTED, 'the counter goes up one at a time');
      assert.ok(
        reached.atMs >= COUNTER_EXPECTED * SECOND_MS,
        `counter read ${COUNTER_EXPECTED} ${Math.round(reached.atMs)} ms after the page began to load`,
      );
      await page.close();
    });

    // Every link is clicked on the first question and its answer; later pages
    // have their link targets read and one label and NEXT clicked, which keeps
    // the walk quick (each click and page load costs the driver about 0.1 s).
    it('from the first cell, labels, NEXT and TOP lead through every question in file order', async (t) => {
      const page = await openPage('index.html');
      await follow(page, site.pad3(questions[0].number));
      const indexUrl = url('index.html');

      for (const [i, record] of questions.entries()) {
        const questionUrl = url(site.questionPageName(record.number));
        const answerUrl = url(site.answerPageName(record.number));
        const clickEveryLink = i === 0 || i === questions.length - 1;
        assert.equal(await page.url(), questionUrl, `page reached for question ${i + 1} of the file`);
        await assertShowsQuestion(page, record);
        await checkScreen(page);
        assert.deepEqual(
          await linkTargets(page, LABELS),
          Object.fromEntries(LABELS.map((label) => [label, [answerUrl]])),
          `labels on ${questionUrl}`,
        );
        if (clickEveryLink) {
          for (const label of LABELS) {
            await follow(page, label);
            assert.equal(await page.url(), answerUrl, `${label} on ${questionUrl}`);
            await page.back();
          }
        }

        await follow(page, LABELS[i % LABELS.length]);
        assert.equal(await page.url(), answerUrl);
        await assertShowsAnswer(page, record);
        await checkScreen(page);
        assert.deepEqual((await linkTargets(page, ['TOP'])).TOP, [indexUrl], `TOP on ${answerUrl}`);
        if (clickEveryLink) {
          await follow(page, 'TOP');
          assert.equal(await page.url(), indexUrl, `TOP on ${answerUrl}`);
          await page.back();
        }

        if (i === questions.length - 1) await assertNextIsNotALink(page);
        else await follow(page, 'NEXT');
      }
      await page.close();
      if (onPhone) {
        t.diagnostic(
          `on the phone, ${phoneFigures.pages} pages: widest ${phoneFigures.widestScroll} px of ` +
            `${screen.context.viewport.width}, smallest text ${phoneFigures.smallestText} px, ` +
            `lowest choice label ${phoneFigures.lowestLabel} px`,
        );
      }
    });

    // Where the narrow-screen rules apply, text is larger and links are blocks;
    // colours and the missing underline stay.
    const expectedStyle = onPhone
      ? { pFontSize: `${PHONE_FONT_PX}px`, aColor: 'rgb(0, 0, 255)', aDecoration: 'none' }
      : { pFontSize: '12px', aColor: 'rgb(0, 0, 255)', aDecoration: 'none' };
    it(`english.css makes paragraphs ${expectedStyle.pFontSize} and links blue without underline`, async () => {
      const first = questions[0].number;
      for (const fileName of ['index.html', site.questionPageName(first), site.answerPageName(first)]) {
        const page = await openPage(fileName);
        const style = await page.evaluate(() => {
          const computed = (selector) => getComputedStyle(document.querySelector(selector));
          const p = computed('p');
          const a = computed('a');
          return { pFontSize: p.fontSize, aColor: a.color, aDecoration: a.textDecorationLine };
        });
        assert.deepEqual(style, expectedStyle, `styles on ${fileName}`);
        await page.close();
      }
    });

    // Where the engine paints one page the same way every time it loads,
    // the screenshots are compared; WebKitGTK does not (a few pixels of table
    // borders differ from load to load), so there every element's box, font
    // and colours are compared instead.
    if (phone && !onPhone) {
      it('every page looks, pixel for pixel, as the same page made without --phone', async (t) => {
        const plainDir = site.buildSite(velmora, questionFile);
        const samePixels = engine.can.samePixels;
        try {
          const seen = {};
          for (const [name, dir] of [
            ['phone', siteDir],
            ['plain', plainDir],
          ]) {
            const page = await engine.newPage(pageOptions(screen.context));
            seen[name] = [];
            for (const fileName of site.siteFileNames(questions)) {
              await page.goto(site.pageUrl(dir, fileName));
              await page.evaluate(stopCounters);
              seen[name].push(samePixels ? await page.screenshot({ fullPage: true }) : await page.evaluate(layoutOf));
            }
            await page.close();
          }
          const same = (a, b) => (samePixels ? a.equals(b) : JSON.stringify(a) === JSON.stringify(b));
          const differing = site.siteFileNames(questions).filter((fileName, k) => !same(seen.phone[k], seen.plain[k]));
          assert.deepEqual(differing, [], `pages whose ${samePixels ? 'screenshots' : 'layouts'} differ`);
          t.diagnostic(
            `${seen.phone.length} pages at ${screen.name}: every ${samePixels ? 'screenshot' : 'layout'} identical`,
          );
        } finally {
          fs.rmSync(plainDir, { recursive: true, force: true });
        }
      });
    }
  });
}
