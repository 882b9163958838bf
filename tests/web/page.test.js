'use strict';
// The web page, velmora.html, in headless Chromium over file://: a question
// file chosen in it gives the zip and the console lines that `velmora FILE`
// gives, its slips are listed at their lines, a refused file offers no
// download, the preview walks the site as the pages opened from the folder
// draw, and no request ever leaves file://. Hostile files are tried in every
// engine by hostile.test.js.
//
// Usage: node page.test.js VELMORA_HTML GOLDEN_CASES_DIR
// Exits with SKIP_EXIT_CODE when the browser or playwright-core is missing,
// unless VELMORA_REQUIRE_BROWSER=1, when that is a failure.

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { describe, it, before, after } = require('node:test');
const site = require('../browser/site');

const REPOSITORY = path.resolve(__dirname, '..', '..');
const fflate = require(path.join(REPOSITORY, 'web', 'node_modules', 'fflate'));

// A run of the small files here takes milliseconds; this long means it hung.
const RUN_TIMEOUT_MS = 10000;
// The narrowest phone the page must stay readable on.
const PHONE_WIDTH = 390;

const [pageFile, casesDir] = process.argv.slice(2);
if (!pageFile || !casesDir) {
  console.error('usage: node page.test.js VELMORA_HTML GOLDEN_CASES_DIR');
  process.exit(2);
}
const PAGE_URL = pathToFileURL(path.resolve(pageFile)).href;
const { playwright, chromiumPath } = site.browserOrExit('web page test');

const shiftJis = new TextDecoder('shift_jis');

// The golden cases that are one plain run of a typed name: their question
// file goes through the page as it is. Cases with arguments, obstacles or a
// borrowed layout test the console tool's own ways in.
function plainCases() {
  return fs
    .readdirSync(casesDir)
    .map((name) => path.join(casesDir, name))
    .filter((dir) => ['like', 'setup.sh', 'args'].every((file) => !fs.existsSync(path.join(dir, file))))
    .map((dir) => {
      const stdinFile = path.join(dir, 'stdin');
      const typed = fs.existsSync(stdinFile) ? fs.readFileSync(stdinFile, 'latin1').trim() : '';
      return { dir, name: path.basename(dir), input: typed, inputFile: path.join(dir, 'input', typed) };
    })
    .filter((c) => c.input !== '' && fs.existsSync(c.inputFile));
}

// What the page shows as the run's console: the case's expected console
// output with the name given instead of typed, which shows it after the
// prompt with a line end.
function consoleWithGivenName(stdoutBytes, name) {
  return shiftJis.decode(stdoutBytes).replace('Input File = ', `Input File = ${name}\n`);
}

function readExpected(dir) {
  const expected = path.join(dir, 'expected');
  if (!fs.existsSync(expected)) return {};
  return Object.fromEntries(
    fs.readdirSync(expected).map((name) => [name, new Uint8Array(fs.readFileSync(path.join(expected, name)))]),
  );
}

let browser;

async function openPage(options = {}, url = PAGE_URL) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  // Every request of the page and its preview, by URL, and those that the
  // page's Content-Security-Policy stopped before they were sent.
  page.requests = [];
  page.blocked = new Set();
  context.on('request', (request) => page.requests.push(request.url()));
  context.on('requestfailed', (request) => {
    if (request.failure()?.errorText === 'csp') page.blocked.add(request.url());
  });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url);
  page.problems = problems;
  return page;
}

// Chooses a file in the page and waits until the page has processed it.
async function chooseFile(page, name, bytes) {
  const runs = Number(await page.getAttribute('body', 'data-runs'));
  await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer: Buffer.from(bytes) });
  await page.waitForSelector(`body[data-runs="${runs + 1}"]`, { timeout: RUN_TIMEOUT_MS });
}

// Presses the download button by keyboard: a click straight after scrolling
// can land on the preview, whose frame Chromium draws in a process of its own.
async function downloadZip(page) {
  await page.focus('#download');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  const bytes = new Uint8Array(fs.readFileSync(await download.path()));
  return { name: download.suggestedFilename(), bytes };
}

const previewFrame = (page) => page.frameLocator('#preview');
// The preview's document itself, which the page cannot reach but the test can.
const previewDocument = async (page) => (await page.$('#preview')).contentFrame();

before(async () => {
  browser = await site.launchChromium(playwright, chromiumPath);
});

after(async () => {
  await browser?.close();
});

describe('golden inputs through the page', () => {
  const cases = plainCases();
  it('finds the plain cases', () => {
    assert.ok(cases.some((c) => c.name === 'basic') && cases.some((c) => c.name === 'too_many'));
  });

  for (const golden of cases) {
    it(golden.name, async () => {
      const page = await openPage();
      await chooseFile(page, golden.input, fs.readFileSync(golden.inputFile));
      const status = Number(fs.readFileSync(path.join(golden.dir, 'status'), 'utf8'));
      const expectedConsole = consoleWithGivenName(fs.readFileSync(path.join(golden.dir, 'stdout')), golden.input);
      assert.equal(await page.textContent('#console'), expectedConsole);
      if (status === 0) {
        assert.equal(await page.isEnabled('#download'), true);
        const zip = await downloadZip(page);
        assert.equal(zip.name, `${golden.input.replace(/\.[^.]*$/, '')}.zip`);
        assert.deepEqual(fflate.unzipSync(zip.bytes), readExpected(golden.dir));
      } else {
        assert.equal(await page.isDisabled('#download'), true);
        assert.equal(await page.isVisible('#refused'), true);
      }
      assert.deepEqual(page.problems, []);
      await page.context().close();
    });
  }
});

describe('UTF-8 and UTF-16 files', () => {
  const basicDir = path.join(casesDir, 'basic');
  const text = shiftJis.decode(fs.readFileSync(path.join(basicDir, 'input', 'questions.txt')));
  const utf16 = (littleEndian) => {
    const units = Buffer.from(`\ufeff${text}`, 'utf16le');
    return littleEndian ? units : units.swap16();
  };
  const copies = [
    ['UTF-8', Buffer.from(text, 'utf8')],
    ['UTF-8', Buffer.from(`\ufeff${text}`, 'utf8')],
    ['UTF-16', utf16(true)],
    ['UTF-16', utf16(false)],
  ];

  for (const [encoding, bytes] of copies) {
    it(`a ${encoding} copy beginning ${bytes.subarray(0, 2).toString('hex')} gives its Shift_JIS twin's site`, async () => {
      const page = await openPage();
      await chooseFile(page, 'questions.txt', bytes);
      assert.match(await page.textContent('#notice'), new RegExp(`^This file is ${encoding}\\. It was converted`));
      assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(basicDir));
      assert.equal(await page.locator('#problems li').count(), 0);
      assert.equal(await page.textContent('#source li:first-child'), text.split('\r\n')[0]);
      await page.context().close();
    });
  }

  it('names a character that Shift_JIS cannot hold, with what to type instead, and offers no site', async () => {
    const page = await openPage();
    // After a file that made a site, so that nothing of that run may stay.
    await chooseFile(page, 'questions.txt', Buffer.from(text, 'utf8'));
    const lines = 'Q1//問題//a//b//c//d//(A) a//n\r\n2//Smile \u{1F600}//a//b//c//d//(A) a//n\r\n';
    await chooseFile(page, 'smile.txt', Buffer.from(lines, 'utf8'));
    assert.equal(await page.isVisible('#console'), false);
    assert.equal(await page.isVisible('#preview'), false);
    assert.match(await page.textContent('#notice'), /^This file is UTF-8, and it cannot be converted/);
    assert.deepEqual(await page.$$eval('#problems li', (items) => items.map((li) => li.dataset.line)), ['2']);
    assert.match(await page.textContent('#problems li'), /"\u{1F600}" \(U\+1F600\) .* type &#x1F600; in its place/u);
    assert.equal(await page.isDisabled('#download'), true);
    assert.equal(await page.isVisible('#refused'), true);
    assert.equal(await page.textContent('#source li:nth-child(2)'), '2//Smile \u{1F600}//a//b//c//d//(A) a//n');
    await page.context().close();
  });
});

describe('the zip', () => {
  it('is the same bytes for the same file, with every entry dated 1980-01-01 00:00', async () => {
    const page = await openPage({ timezoneId: 'Pacific/Kiritimati' });
    const basic = fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt'));
    await chooseFile(page, 'questions.txt', basic);
    const first = await downloadZip(page);
    await chooseFile(page, 'questions.txt', basic);
    const second = await downloadZip(page);
    await page.context().close();
    const elsewhere = await openPage({ timezoneId: 'America/Los_Angeles' });
    await chooseFile(elsewhere, 'questions.txt', basic);
    const third = await downloadZip(elsewhere);
    await elsewhere.context().close();
    assert.deepEqual(second.bytes, first.bytes);
    assert.deepEqual(third.bytes, first.bytes);
    // The first local header: signature, version, flags, method, then the
    // DOS time 00:00:00 and date 1980-01-01 (year 0, month 1, day 1).
    const time = first.bytes[10] | (first.bytes[11] << 8);
    const date = first.bytes[12] | (first.bytes[13] << 8);
    assert.deepEqual([time, date], [0x0000, (1 << 5) | 1]);
  });
});

describe('pages for phones', () => {
  // The golden case phone holds, by hand, what velmora --phone makes of
  // basic's question file.
  it('ticking the box makes the chosen file again as velmora --phone does', async () => {
    const page = await openPage();
    const basic = fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt'));
    await chooseFile(page, 'questions.txt', basic);
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'basic')));
    // By keyboard: a click straight after scrolling can land on the preview,
    // whose frame Chromium draws in a process of its own.
    await page.focus('#phone');
    await page.keyboard.press('Space');
    await page.waitForSelector('body[data-runs="2"]', { timeout: RUN_TIMEOUT_MS });
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'phone')));
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe('a study site', () => {
  // The golden case study holds, by hand, what velmora --study --title
  // "Grammar & Co" makes of its question file.
  it('the box and the title field make the file as velmora --study --title does, and the preview tells right from wrong', async () => {
    const page = await openPage();
    await page.check('#study');
    await page.fill('#site-title', 'Grammar & Co');
    const questions = fs.readFileSync(path.join(casesDir, 'study', 'input', 'questions.txt'));
    await chooseFile(page, 'questions.txt', questions);
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'study')));
    const frame = previewFrame(page);
    await frame.locator('a', { hasText: '001' }).focus();
    await page.keyboard.press('Enter');
    await frame.locator('[data-choice="A"]').focus();
    await page.keyboard.press('Enter');
    await frame.locator('[data-verdict="wrong"]').waitFor();
    assert.equal(await frame.locator('[data-chosen]').getAttribute('id'), 'choice-A');
    assert.equal(await frame.locator('[data-correct]').getAttribute('id'), 'choice-B');
    // The preview keeps no record: its index says so.
    await frame.locator('a', { hasText: 'TOP' }).focus();
    await page.keyboard.press('Enter');
    await frame.locator('#not-kept:not([hidden])').waitFor();
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  it('the box ticked and the title typed after the file is chosen make it again', async () => {
    const page = await openPage();
    const questions = fs.readFileSync(path.join(casesDir, 'study', 'input', 'questions.txt'));
    await chooseFile(page, 'questions.txt', questions);
    await page.focus('#study');
    await page.keyboard.press('Space');
    await page.waitForSelector('body[data-runs="2"]', { timeout: RUN_TIMEOUT_MS });
    // The title counts once it is committed, when the focus leaves the field.
    await page.focus('#site-title');
    await page.keyboard.type('Grammar & Co');
    await page.keyboard.press('Tab');
    await page.waitForSelector('body[data-runs="3"]', { timeout: RUN_TIMEOUT_MS });
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'study')));
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe('a paper copy', () => {
  // The golden case print holds, by hand, what velmora --print makes of
  // basic's question file: basic's own pages and print.html.
  it('ticking the box adds print.html to the zip, and the preview shows it beside the site', async () => {
    const page = await openPage();
    await page.check('#print');
    const basic = fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt'));
    await chooseFile(page, 'questions.txt', basic);
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'print')));
    // By keyboard: a click straight after scrolling can land on the preview.
    await page.focus('#show-print');
    await page.keyboard.press('Enter');
    const frame = await previewDocument(page);
    // In standards mode, as print.html opens from the folder.
    await frame.waitForFunction(
      () => document.querySelector('h1')?.textContent === 'questions' && document.compatMode === 'CSS1Compat',
      null,
      { timeout: RUN_TIMEOUT_MS },
    );
    await page.focus('#show-site');
    await page.keyboard.press('Enter');
    await previewFrame(page).locator('a', { hasText: '003' }).waitFor();
    // Cleared again, the site is basic's alone.
    await page.focus('#print');
    await page.keyboard.press('Space');
    await page.waitForSelector('body[data-runs="2"]', { timeout: RUN_TIMEOUT_MS });
    assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(path.join(casesDir, 'basic')));
    assert.equal(await page.isVisible('#show-print'), false);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe('findings', () => {
  const slips = fs.readFileSync(path.join(__dirname, 'slips.txt'));

  it('lists each slip at its line, quoting the text, and shows the line when clicked', async () => {
    const page = await openPage();
    await chooseFile(page, 'slips.txt', slips);
    const lines = await page.$$eval('#problems li', (items) => items.map((li) => li.dataset.line));
    assert.deepEqual(lines, ['2', '3', '4']);
    // The quote is shown as text, markup and all, not as markup.
    assert.match(await page.textContent('#problems li[data-line="2"]'), /"\.\.\.e <b>usually<\/b> ___"/);
    await page.click('#problems li[data-line="3"] button');
    const current = await page.$$eval('#source li.current', (items) =>
      items.map((li) => [[...li.parentNode.children].indexOf(li) + 1, li.textContent]),
    );
    assert.deepEqual(current, [[3, '2//The meeting was put ______ until Monday.//off//on//up//out//(A) off//idiom']]);
    // Slips are the teacher's to mend; the site is still what velmora makes.
    assert.equal(await page.isEnabled('#download'), true);
    await page.context().close();
  });

  it('shows a quote that holds markup, quotes and a backslash as the text it is, and counts by kind', async () => {
    const page = await openPage();
    // Line 1's number field is quoted in its finding, every byte of it.
    const lines = '<i>"\\"}],x//Which?//a//b//c//d//(A) a//n\r\n1//Pick.//a//b//c//d//(E) a//n\r\n';
    await chooseFile(page, 'marked.txt', Buffer.from(lines, 'latin1'));
    const shown = await page.$$eval('#problems li', (items) => items.map((li) => [li.dataset.line, li.textContent]));
    assert.deepEqual(
      shown.map(([line, text]) => [line, text.slice(0, text.indexOf(' "'))]),
      [
        ['1', 'Line 1 error the number field'],
        ['2', 'Line 2 warning the answer'],
      ],
    );
    assert.ok(shown[0][1].includes(' "<i>"\\"}],x" has no digits'), shown[0][1]);
    assert.equal(await page.locator('#problems i').count(), 0);
    assert.equal(await page.textContent('#problems-summary'), '1 error(s), 1 warning(s).');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  it('is empty for a clean file', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', fs.readFileSync(path.join(REPOSITORY, 'examples', 'questions.txt')));
    assert.equal(await page.locator('#problems li').count(), 0);
    await page.context().close();
  });
});

describe('the preview', () => {
  it('walks index, question, answer, NEXT and TOP, with the stylesheet and the counter running', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt')));
    const frame = previewFrame(page);
    await frame.locator('a', { hasText: '001' }).click();
    await frame.locator('text=I look forward to ( ) you again.').waitFor();
    // english.css sets every paragraph in 12 px, where a browser's own is 16.
    assert.equal(await frame.locator('p').first().evaluate((p) => getComputedStyle(p).fontSize), '12px');
    // The counter adds one a second from the page's load on.
    await (await previewDocument(page)).waitForFunction(() => Number(document.forms.form1.text1.value) >= 1, null, {
      timeout: RUN_TIMEOUT_MS,
    });
    await frame.locator('a', { hasText: '(B)' }).click();
    await frame.locator('text=Ans.').waitFor();
    await frame.locator('a', { hasText: 'NEXT' }).click();
    await frame.locator('a[href="lexon-002a.html"]').first().waitFor();
    await frame.locator('a', { hasText: '(A)' }).click();
    await frame.locator('a', { hasText: 'TOP' }).click();
    await frame.locator('a', { hasText: '003' }).waitFor();
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe('for the teacher', () => {
  it('speaks Japanese to a Japanese browser, findings too, with a switch to English', async () => {
    const page = await openPage({ locale: 'ja-JP' });
    assert.equal(await page.getAttribute('html', 'lang'), 'ja');
    assert.equal(await page.textContent('h1'), 'Velmora：問題ファイルから学習サイトを作る');
    await chooseFile(page, 'slips.txt', fs.readFileSync(path.join(__dirname, 'slips.txt')));
    const finding = '#problems li[data-line="2"]';
    assert.match(await page.textContent(finding), /^2 行目 エラー .*[\u3040-\u30ff]/);
    await page.click('#language');
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.textContent('h1'), 'Velmora: a study site from a question file');
    assert.match(await page.textContent(finding), /^Line 2 error 9 fields instead of 8: /);
    assert.equal(await page.getAttribute('body', 'data-runs'), '1');
    await page.context().close();
  });

  it('works by keyboard alone and fits a 390 px phone', async () => {
    const page = await openPage({ viewport: { width: PHONE_WIDTH, height: 800 } });
    const slips = fs.readFileSync(path.join(__dirname, 'slips.txt'));
    await page.focus('body');
    const chooser = page.waitForEvent('filechooser');
    for (let i = 0; i < 10 && (await page.evaluate(() => document.activeElement.id)) !== 'file'; i += 1) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('Enter');
    await (await chooser).setFiles({ name: 'slips.txt', mimeType: 'text/plain', buffer: slips });
    await page.waitForSelector('body[data-runs="1"]', { timeout: RUN_TIMEOUT_MS });
    await page.focus('#problems li[data-line="4"] button');
    await page.keyboard.press('Enter');
    assert.equal(
      await page.evaluate(() => {
        const line = document.activeElement;
        return line.matches('#source li.current') ? [...line.parentNode.children].indexOf(line) + 1 : 0;
      }),
      4,
    );
    await page.focus('#download');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.equal(download.suggestedFilename(), 'slips.zip');
    const widest = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(widest <= PHONE_WIDTH, `the page is ${widest} px wide`);
    await page.context().close();
  });
});

describe('from a web server', () => {
  it('works the same when a static host serves it, and asks that host for nothing more', async () => {
    const served = [];
    const server = http.createServer((request, response) => {
      served.push(request.url);
      if (request.url !== '/velmora.html') {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(fs.readFileSync(pageFile));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      const page = await openPage({}, `http://127.0.0.1:${server.address().port}/velmora.html`);
      const basicDir = path.join(casesDir, 'basic');
      // Dropped on the page this time, as a teacher drags it from a folder.
      const bytes = [...fs.readFileSync(path.join(basicDir, 'input', 'questions.txt'))];
      const dropped = await page.evaluateHandle((content) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(content)], 'questions.txt', { type: 'text/plain' }));
        return transfer;
      }, bytes);
      await page.dispatchEvent('#drop', 'drop', { dataTransfer: dropped });
      await page.waitForSelector('body[data-runs="1"]', { timeout: RUN_TIMEOUT_MS });
      assert.deepEqual(fflate.unzipSync((await downloadZip(page)).bytes), readExpected(basicDir));
      assert.deepEqual(page.problems, []);
      await page.context().close();
    } finally {
      server.close();
    }
    assert.deepEqual(served, ['/velmora.html']);
  });
});

describe('privacy', () => {
  it('sends nothing: markup that links out is blocked, and every request stays in file://', async () => {
    const page = await openPage();
    // A slash would split the field, so the URLs' slashes are character
    // references, which the browser resolves in the attribute. Port 9 is one
    // that Chromium never connects to, should a request get out at all.
    const outward =
      '1//<img src="http:&#47;&#47;127.0.0.1:9&#47;q.png">Which?//a//b//c//d//(A) a//' +
      '<link rel="stylesheet" href="http:&#47;&#47;127.0.0.1:9&#47;x.css">\r\n';
    await chooseFile(page, 'outward.txt', Buffer.from(outward, 'latin1'));
    await previewFrame(page).locator('a', { hasText: '001' }).click();
    await previewFrame(page).locator('text=Which?').waitFor();
    await page.context().close();
    const outside = page.requests.filter((url) => !/^(file|data|blob|about):/.test(url));
    assert.deepEqual(outside.filter((url) => !page.blocked.has(url)), []);
    assert.deepEqual([...page.blocked].sort(), ['http://127.0.0.1:9/q.png', 'http://127.0.0.1:9/x.css']);
    assert.ok(page.requests.includes(PAGE_URL));
  });
});

// The preview's rows, as the browser lays them out, and the size of the
// window they are laid out in.
function layout() {
  return {
    mode: document.compatMode,
    rows: [...document.querySelectorAll('tr')].map((row) => row.getBoundingClientRect().height),
    width: window.innerWidth,
    height: window.innerHeight,
  };
}

function unpack(zipBytes) {
  const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'velmora-page-'));
  for (const [name, bytes] of Object.entries(fflate.unzipSync(zipBytes))) {
    fs.writeFileSync(path.join(dir, name), bytes);
  }
  return dir;
}

describe('the preview is the page a learner opens', () => {
  const basic = fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt'));
  // Each page of the walk, the link that leads to it and a text that shows it has come.
  const walk = [
    ['index.html', null, 'a:has-text("003")'],
    ['lexon-001q.html', '001', 'text=I look forward to ( ) you again.'],
    ['lexon-001a.html', '(A)', 'text=Ans.'],
  ];

  for (const phone of [false, true]) {
    for (const width of [1366, PHONE_WIDTH]) {
      const how = `${phone ? 'with' : 'without'} the phone box, in a ${width} px window`;
      it(`${how}: quirks mode, and the rows of the page opened from the unpacked zip`, async () => {
        const page = await openPage({ viewport: { width, height: 900 } });
        if (phone) await page.check('#phone');
        await chooseFile(page, 'questions.txt', basic);
        const folder = unpack((await downloadZip(page)).bytes);
        const frame = await previewDocument(page);
        for (const [name, link, shown] of walk) {
          if (link) await previewFrame(page).locator('a', { hasText: link }).first().click();
          await previewFrame(page).locator(shown).first().waitFor();
          const preview = await frame.evaluate(layout);
          // The same page from the folder, in a window the size of the preview.
          const window = { viewport: { width: preview.width, height: preview.height } };
          const opened = await openPage(window, pathToFileURL(path.join(folder, name)).href);
          const real = await opened.evaluate(layout);
          await opened.context().close();
          assert.equal(real.mode, 'BackCompat', name);
          assert.deepEqual(preview, real, name);
        }
        await page.context().close();
        fs.rmSync(folder, { recursive: true });
      });
    }
  }
});

describe('before and after a file is chosen', () => {
  const sample = fs.readFileSync(path.join(REPOSITORY, 'examples', 'questions.txt'));
  const slips = fs.readFileSync(path.join(__dirname, 'slips.txt'));

  it('shows the line format with an example line and offers the sample file, byte for byte', async () => {
    const page = await openPage();
    assert.equal(await page.isVisible('#results'), false);
    assert.match(await page.textContent('#help'), /eight fields separated by \/\/, in this order: the number/);
    assert.equal(await page.textContent('#example'), shiftJis.decode(sample).split('\r\n')[0]);
    assert.equal(await page.isVisible('#example'), true);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#sample')]);
    assert.equal(download.suggestedFilename(), 'questions.txt');
    assert.deepEqual(fs.readFileSync(await download.path()), sample);
    await page.context().close();
  });

  it('keeps the file name in view, and says plainly when the site it offers has broken pages', async () => {
    const page = await openPage();
    await chooseFile(page, 'slips.txt', slips);
    assert.equal(await page.textContent('#chosen'), 'File: slips.txt');
    assert.equal(await page.isVisible('#chosen'), true);
    assert.equal(await page.isVisible('#broken'), true);
    assert.match(await page.textContent('#broken'), /some pages of this site will be broken/);
    assert.equal(await page.textContent('#download'), 'Download the site (zip) with its broken pages');
    assert.equal(await page.isEnabled('#download'), true);
    await chooseFile(page, 'questions.txt', sample);
    assert.equal(await page.textContent('#chosen'), 'File: questions.txt');
    assert.equal(await page.isVisible('#broken'), false);
    assert.equal(await page.textContent('#download'), 'Download the site (zip)');
    await page.context().close();
  });

  it('speaks to a Japanese teacher as one: チェック結果, and no program names or options', async () => {
    const page = await openPage({ locale: 'ja-JP' });
    await chooseFile(page, 'slips.txt', slips);
    assert.equal(await page.textContent('#chosen'), 'ファイル：slips.txt');
    const headings = await page.$$eval('h2', (shown) => shown.map((h) => h.textContent));
    assert.ok(headings.includes('チェック結果'), headings.join(', '));
    const shown = await page.evaluate(() => document.body.innerText);
    assert.doesNotMatch(shown, /velmora の出力|--phone|velmora --/);
    await page.context().close();
  });
});

describe('large files', () => {
  const basic = fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt'));
  let work;
  before(() => {
    work = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'velmora-large-'));
  });
  after(() => fs.rmSync(work, { recursive: true }));

  // What is left of the file before: nothing may stay in view.
  async function assertNothingOfTheLastFile(page) {
    assert.equal(await page.isVisible('#site'), false);
    assert.equal(await page.isDisabled('#download'), true);
    assert.equal(await page.isVisible('#refused'), true);
  }

  it('refuses a 50 MB file with velmora\'s own words, having read only its start', async () => {
    const big = path.join(work, 'big.txt');
    const line = Buffer.from('1//I look forward to ( ) you again.//see//seeing//saw//seen//(B) seeing//n\r\n');
    fs.writeFileSync(big, Buffer.concat(Array(Math.ceil((50 << 20) / line.length)).fill(line)));
    const page = await openPage();
    await chooseFile(page, 'questions.txt', basic);
    const runs = Number(await page.getAttribute('body', 'data-runs'));
    await page.setInputFiles('#file', big);
    await page.waitForSelector(`body[data-runs="${runs + 1}"]`, { timeout: RUN_TIMEOUT_MS });
    const refusal = /\nInput File = big\.txt\nToo many questions \(the limit is 500\)\. >> big\.txt\n$/;
    assert.match(await page.textContent('#console'), refusal);
    await assertNothingOfTheLastFile(page);
    const findings = await page.$$eval('#problems li', (items) => items.map((li) => li.textContent));
    assert.equal(findings.length, 1);
    assert.match(findings[0], /^error This file is larger than a question file can be \([\d,]+ bytes at most;/);
    assert.match(findings[0], /a file of 500 questions is far smaller\).* files of 500 questions at most\.$/);
    assert.equal(await page.isVisible('#source'), false);
    assert.equal(await page.textContent('#chosen'), 'File: big.txt');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  it('shows the first lines and findings of a file of 15,000 lines (405 KB), and says so', async () => {
    const page = await openPage();
    await chooseFile(page, 'questions.txt', basic);
    // Every line after the first repeats question 001, and line 501 is one
    // question too many: 15,000 findings.
    await chooseFile(page, 'lines.txt', Buffer.from('1//q//a//b//c//d//(A) a//n\n'.repeat(15000)));
    assert.equal(await page.locator('#source li').count(), 5000);
    assert.equal(await page.textContent('#source-part'), 'Lines 1 to 5000 of 15000 are shown.');
    assert.equal(await page.locator('#problems li').count(), 1000);
    assert.equal(await page.textContent('#problems-part'), 'The first 1000 of 15000 findings are shown.');
    assert.equal(await page.textContent('#problems-summary'), '15000 error(s), 0 warning(s).');
    assert.match(await page.textContent('#console'), /Too many questions \(the limit is 500\)\. >> lines\.txt\n$/);
    await assertNothingOfTheLastFile(page);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

describe('a file that is no text', () => {
  // What velmora and velmora-check say of it, at its first line.
  const notText = (looksLike) =>
    `the file is not text: it looks like ${looksLike}, of which velmora makes no page; ` +
    'open it in the program that made it and save the questions as a text file, one question a line';
  // A workbook's first entry names its part; a PDF larger than velmora
  // reads is named as one all the same.
  const workbook = Buffer.concat([
    Buffer.from('PK\x03\x04\x14\x00\x06\x00', 'latin1'),
    Buffer.alloc(22),
    Buffer.from('xl/workbook.xml'),
  ]);
  const scan = Buffer.concat([Buffer.from('%PDF-1.7\n'), Buffer.alloc(4 << 20, 0x78)]);
  const files = [
    ['questions.xlsx', workbook, 'an Excel workbook (.xlsx)'],
    ['scan.pdf', scan, 'a PDF document'],
  ];

  for (const [name, bytes, looksLike] of files) {
    it(`${name} is refused with the one finding that says what it looks like`, async () => {
      const page = await openPage();
      await chooseFile(page, 'questions.txt', fs.readFileSync(path.join(casesDir, 'basic', 'input', 'questions.txt')));
      await chooseFile(page, name, bytes);
      assert.ok((await page.textContent('#console')).endsWith(`\n${name}:1: error: ${notText(looksLike)}\n`));
      const findings = await page.$$eval('#problems li', (items) =>
        items.map((li) => [li.dataset.line, li.textContent]),
      );
      assert.deepEqual(findings, [['1', `Line 1 error ${notText(looksLike)}`]]);
      assert.equal(await page.isVisible('#source'), false);
      assert.equal(await page.isVisible('#notice'), false);
      assert.equal(await page.isVisible('#site'), false);
      assert.equal(await page.isVisible('#refused'), true);
      assert.deepEqual(page.problems, []);
      await page.context().close();
    });
  }
});
