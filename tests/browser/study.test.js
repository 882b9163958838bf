'use strict';
// A learner's walk through a site made with velmora --study, in the browser
// engine that VELMORA_ENGINE names (engines.js): one question answered
// wrongly and one rightly, the verdicts, the marks and the score on the
// index, a reload, the review of mistakes, the random order and clearing
// the record; axe-core on every kind of page in every state, at desktop and
// phone sizes; and a second site in another folder, which keeps its own
// record. The sites are opened from file://, or with --server from a static
// server on 127.0.0.1 that this test starts and stops itself.
//
// Usage: node study.test.js VELMORA [--server]
// Exits with SKIP_EXIT_CODE when the engine or its driver is missing, unless
// VELMORA_REQUIRE_BROWSER=1, when that is a failure.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const engines = require('./engines');
const site = require('./site');

const [velmora, ...rest] = process.argv.slice(2);
const served = rest.length === 1 && rest[0] === '--server';
if (!velmora || (rest.length > 0 && !served)) {
  console.error('usage: node study.test.js VELMORA [--server]');
  process.exit(2);
}

// Four questions: (B) in three ways of writing its label and a full-width
// (Ｃ); the fourth's answer names no choice, so it gets no verdict.
const QUESTIONS = path.join(__dirname, 'study_questions.txt');
const TITLE = 'Grammar Drill';
const NUMBERS = [1, 2, 3, 4];
const RIGHT = { 1: 'B', 2: 'B', 3: 'C' };
const AXE = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

const SCREENS = [
  { name: 'desktop', options: { width: 1366, height: 900 } },
  { name: 'phone', options: { width: 390, height: 844, scale: 3, mobile: true, touch: true } },
];
const PHONE_FONT_PX = 16;
const TOUCH_TARGET_PX = 44;
const DESKTOP_PAGE_PX = 600;

// Serves the folders under root, read-only, on 127.0.0.1 at a port the
// system picks; records every path asked for.
function startServer(root) {
  const asked = [];
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    asked.push(wanted);
    const file = path.join(root, path.normalize(wanted));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const type = file.endsWith('.css') ? 'text/css' : 'text/html';
    response.writeHead(200, { 'Content-Type': type }).end(fs.readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, asked, port: server.address().port }));
  });
}

function axeViolations(page) {
  return page.evaluate((tags) => {
    return window.axe
      .run(document, { runOnly: { type: 'tag', values: tags } })
      .then((result) => result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  }, AXE_TAGS);
}

// Loads axe-core into the page shown, as a script of its own.
function injectAxe(page, source) {
  return page.evaluate((text) => {
    const script = document.createElement('script');
    script.textContent = text;
    document.head.appendChild(script);
    return typeof window.axe;
  }, source);
}

// What the phone asks of every page: no sideways scrolling, text of at
// least PHONE_FONT_PX and targets of at least TOUCH_TARGET_PX; on a desktop,
// the page keeps the usual site's width.
function measure(page) {
  return page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0;
    const texts = [...document.querySelectorAll('p, li, a, button, h1, h2')].filter(shown);
    const targets = [...document.querySelectorAll('a[href], button')].filter(shown);
    return {
      scrollWidth: document.documentElement.scrollWidth,
      smallestFont: Math.min(...texts.map((e) => parseFloat(getComputedStyle(e).fontSize))),
      lowestTarget: Math.min(...targets.map((e) => e.getBoundingClientRect().height)),
      sheetWidth: document.querySelector('.sheet').getBoundingClientRect().width,
    };
  });
}

// The state of the page shown, as the hooks tell it.
function state(page) {
  return page.evaluate(() => {
    const body = document.body;
    const attribute = (selector, name) => document.querySelector(selector)?.getAttribute(name) ?? null;
    return {
      page: body.dataset.page,
      title: document.title,
      lang: document.documentElement.lang,
      answered: body.getAttribute('data-answered'),
      right: body.getAttribute('data-right'),
      results: [...document.querySelectorAll('[data-result]')].map((a) => a.getAttribute('data-result')),
      verdict: attribute('[data-verdict]', 'data-verdict'),
      chosen: [...document.querySelectorAll('[data-chosen]')].map((row) => row.id),
      correct: [...document.querySelectorAll('[data-correct]')].map((row) => row.id),
      notKept: document.getElementById('not-kept') ? !document.getElementById('not-kept').hidden : null,
      score: document.getElementById('score')?.innerText ?? null,
      explanation: document.querySelector('.explanation')?.innerText ?? null,
      took: [...document.querySelectorAll('.took')].map((e) => e.textContent),
    };
  });
}

const waitForPage = (page, kind) =>
  page.waitFor((k) => document.readyState === 'complete' && document.body?.dataset.page === k, kind, {
    what: `a ${kind} page`,
  });

let engine;
let root;
let serverInfo;
let axeSource;

before(async () => {
  engine = await engines.open(served ? 'study walk from 127.0.0.1' : 'study walk');
  axeSource = fs.readFileSync(AXE, 'utf8');
  root = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'velmora-study-'));
  for (const folder of ['one', 'two']) {
    const dir = site.buildSite(velmora, QUESTIONS, ['--study', '--title', TITLE]);
    fs.renameSync(dir, path.join(root, folder));
  }
  if (served) serverInfo = await startServer(root);
});

after(async () => {
  await engine?.close();
  serverInfo?.server.close();
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

const url = (folder, file) =>
  served ? `http://127.0.0.1:${serverInfo.port}/${folder}/${file}` : site.pageUrl(path.join(root, folder), file);

describe(`a learner on a velmora --study site ${served ? 'served from 127.0.0.1' : 'opened from file://'}`, () => {
  it('tells right from wrong, keeps the score and walks the mistakes and a random order', async () => {
    const page = await engine.newPage(SCREENS[0].options);
    await page.goto(url('one', 'index.html'));
    let shown = await state(page);
    assert.equal(shown.title, TITLE);
    assert.equal(shown.lang, 'en');
    assert.deepEqual([shown.answered, shown.right, shown.results], ['0', '0', ['none', 'none', 'none', 'none']]);
    assert.equal(shown.notKept, false, 'this browser keeps a record');

    // Question 1, answered wrongly after the counter has shown a second.
    await page.follow('a[href="./lexon-001q.html"]');
    shown = await state(page);
    assert.equal(shown.title, `Question 001 - ${TITLE}`);
    const seconds = await page.waitFor(() => Number(document.getElementById('seconds').textContent) >= 1 &&
      Number(document.getElementById('seconds').textContent));
    await page.follow('[data-choice="A"]');
    shown = await state(page);
    assert.equal(shown.title, `Answer 001 - ${TITLE}`);
    assert.deepEqual([shown.verdict, shown.chosen, shown.correct], ['wrong', ['choice-A'], ['choice-B']]);
    assert.ok(shown.took.every((t) => Number(t) === seconds || Number(t) === seconds + 1), shown.took.join());
    assert.match(shown.explanation, /since は「～以来」/);

    // Question 2, answered rightly.
    await page.follow('#next');
    await waitForPage(page, 'question');
    await page.follow('[data-choice="B"]');
    shown = await state(page);
    assert.deepEqual([shown.verdict, shown.chosen, shown.correct], ['right', ['choice-B'], ['choice-B']]);
    // TOP tells the index what was kept; the index finds it and keeps its
    // address plain.
    await page.follow('#top');
    shown = await state(page);
    assert.deepEqual([shown.answered, shown.right, shown.notKept], ['2', '1', false]);
    assert.equal(new URL(await page.url()).hash, '');

    // An answer page reached without a choice shows the answer only; one
    // whose answer names no choice gives no verdict.
    await page.goto(url('one', 'lexon-003a.html'));
    shown = await state(page);
    assert.deepEqual([shown.verdict, shown.chosen, shown.correct], ['none', [], ['choice-C']]);
    assert.equal(shown.explanation, null, 'a line without an explanation has no explanation box');
    await page.goto(url('one', 'lexon-004q.html'));
    await page.follow('[data-choice="A"]');
    shown = await state(page);
    assert.deepEqual([shown.verdict, shown.chosen, shown.correct], ['none', ['choice-A'], []]);

    // The index shows the marks and the score, and keeps them on a reload.
    for (let load = 0; load < 2; load += 1) {
      await page.goto(url('one', 'index.html'));
      shown = await state(page);
      assert.deepEqual([shown.answered, shown.right, shown.results], ['2', '1', ['wrong', 'right', 'none', 'none']]);
      assert.match(shown.score, /1 \/ 4/);
    }

    // A second site in another folder keeps its own record.
    await page.goto(url('two', 'index.html'));
    shown = await state(page);
    assert.deepEqual([shown.answered, shown.right], ['0', '0']);
    // An index told of a verdict that it cannot read is in a browser that
    // keeps nothing from one page to the next: it says that progress is not
    // kept.
    await page.goto(url('two', 'lexon-001q.html'));
    await page.goto(`${url('two', 'index.html')}#kept=1`);
    assert.equal((await state(page)).notKept, true);

    // The review walks the questions answered wrongly: question 1 and, once
    // question 3 is answered wrongly too, question 3; then NEXT leads home.
    await page.goto(url('one', 'lexon-003q.html'));
    await page.follow('[data-choice="A"]');
    await page.goto(url('one', 'index.html'));
    await page.follow('#review');
    const reviewed = [];
    for (;;) {
      const kind = await page.evaluate(() => document.body.dataset.page);
      if (kind === 'index') break;
      reviewed.push(await page.evaluate(() => Number(document.body.dataset.number)));
      const choice = RIGHT[reviewed[reviewed.length - 1]];
      await page.follow(`[data-choice="${choice}"]`);
      assert.equal((await state(page)).verdict, 'right');
      await page.follow('#next');
    }
    assert.deepEqual(reviewed, [1, 3]);
    shown = await state(page);
    assert.deepEqual([shown.answered, shown.right, shown.results], ['3', '3', ['right', 'right', 'right', 'none']]);
    assert.equal(await page.evaluate(() => document.getElementById('review').disabled), true);

    // The random order walks every question once.
    await page.follow('#shuffle');
    const walked = [];
    for (;;) {
      if ((await page.evaluate(() => document.body.dataset.page)) === 'index') break;
      walked.push(await page.evaluate(() => Number(document.body.dataset.number)));
      await page.follow('[data-choice="D"]');
      await page.follow('#next');
    }
    assert.deepEqual([...walked].sort(), NUMBERS);

    // Clearing asks first; the record is gone, after a reload too.
    await page.evaluate(() => {
      window.confirm = () => true;
    });
    await page.click('#reset');
    await page.waitFor(() => document.body.getAttribute('data-answered') === '0');
    await page.goto(url('one', 'index.html'));
    shown = await state(page);
    assert.deepEqual([shown.answered, shown.right, shown.results], ['0', '0', ['none', 'none', 'none', 'none']]);

    assert.deepEqual(await page.problems(), []);
    const resources = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
    const base = url('one', '');
    assert.ok(resources.every((name) => name.startsWith(base)), `requests outside the site: ${resources.join(' ')}`);
    if (served) {
      const outside = serverInfo.asked.filter((asked) => !/^\/(one|two)\/[a-z0-9.-]+$/.test(asked));
      assert.deepEqual(outside, [], 'every request the server had was for a file of a site');
    }
    await page.close();
  });

  it('works by keyboard alone: Tab reaches a choice, Enter answers, the focus shows', async () => {
    const page = await engine.newPage(SCREENS[0].options);
    await page.goto(url('two', 'lexon-002q.html'));
    let reached = false;
    for (let k = 0; k < 10 && !reached; k += 1) {
      await page.press('Tab');
      reached = await page.evaluate(() => document.activeElement?.getAttribute('data-choice') === 'B');
    }
    assert.ok(reached, 'Tab reaches choice (B)');
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(outline, 'none', 'the focused choice shows its focus');
    await page.press('Enter');
    await waitForPage(page, 'answer');
    assert.equal((await state(page)).verdict, 'right');
    await page.close();
  });

  it('the counter pauses and hides, and the hidden counter stays hidden', async () => {
    const page = await engine.newPage(SCREENS[0].options);
    await page.goto(url('one', 'lexon-001q.html'));
    assert.equal(await page.evaluate(() => document.getElementById('counter').hidden), false);
    await page.click('#pause');
    assert.equal(await page.evaluate(() => document.getElementById('counter').hasAttribute('data-paused')), true);
    await page.click('#pause');
    assert.equal(await page.evaluate(() => document.getElementById('counter').hasAttribute('data-paused')), false);
    await page.click('#hide');
    const hidden = () => getComputedStyle(document.querySelector('.time')).display === 'none';
    assert.equal(await page.evaluate(hidden), true);
    await page.goto(url('one', 'lexon-002q.html'));
    assert.equal(await page.evaluate(hidden), true, 'the choice to hide the time is kept');
    assert.equal(await page.evaluate(() => document.getElementById('counter').getAttribute('aria-live')), null);
    await page.close();
  });

  for (const screen of SCREENS) {
    it(`axe-core finds no violation on any kind of page in any state, ${screen.name}`, async () => {
      const page = await engine.newPage(screen.options);
      const states = [
        ['index before any answer', async () => page.goto(url('two', 'index.html'))],
        ['question', async () => page.goto(url('two', 'lexon-001q.html'))],
        ['answer before a choice', async () => page.goto(url('two', 'lexon-001a.html'))],
        ['answer, wrong', async () => {
          await page.goto(url('two', 'lexon-001q.html'));
          await page.follow('[data-choice="C"]');
        }],
        ['answer, right', async () => {
          await page.goto(url('two', 'lexon-002q.html'));
          await page.follow('[data-choice="B"]');
        }],
        ['answer without a verdict', async () => page.goto(url('two', 'lexon-004a.html'))],
        ['index with a score', async () => page.goto(url('two', 'index.html'))],
      ];
      for (const [name, reach] of states) {
        await reach();
        assert.equal(await injectAxe(page, axeSource), 'object');
        assert.deepEqual(await axeViolations(page), [], `${name} on the ${screen.name}`);
        const size = await measure(page);
        if (screen.name === 'phone') {
          assert.ok(size.scrollWidth <= screen.options.width, `${name}: ${size.scrollWidth} px wide`);
          assert.ok(size.smallestFont >= PHONE_FONT_PX, `${name}: text of ${size.smallestFont} px`);
          assert.ok(size.lowestTarget >= TOUCH_TARGET_PX, `${name}: a target ${size.lowestTarget} px high`);
        } else {
          assert.equal(size.sheetWidth, DESKTOP_PAGE_PX, `${name}: the page is as wide as the usual site's`);
        }
      }
      await page.close();
    });
  }
});
