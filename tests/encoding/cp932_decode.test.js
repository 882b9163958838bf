'use strict';
// Holds the converter's Shift_JIS against the browser's: every character's
// bytes, as the converter writes them, must read back as that character
// through TextDecoder('shift_jis') in Chromium, which is how a learner's
// browser reads the pages. The only exceptions are the characters that the
// converter writes as a CP932 character of the same look (EXPECTED_OTHERS).
//
// Usage: node cp932_decode.test.js CP932_PAIRS
// Exits with SKIP_EXIT_CODE when the browser or playwright-core is missing,
// unless VELMORA_REQUIRE_BROWSER=1, when that is a failure.

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const site = require(path.join(__dirname, '..', 'browser', 'site'));

// Code point written -> code point the browser reads, with the reason:
// editors that follow JIS (and macOS) write the first where CP932, and so
// Windows and the browsers, have the second at the same bytes.
const EXPECTED_OTHERS = new Map([
  [0x301c, 0xff5e], // WAVE DASH -> 0x8160, FULLWIDTH TILDE
  [0x2016, 0x2225], // DOUBLE VERTICAL LINE -> 0x8161, PARALLEL TO
  [0x2212, 0xff0d], // MINUS SIGN -> 0x817C, FULLWIDTH HYPHEN-MINUS
  [0x00a2, 0xffe0], // CENT SIGN -> 0x8191, FULLWIDTH CENT SIGN
  [0x00a3, 0xffe1], // POUND SIGN -> 0x8192, FULLWIDTH POUND SIGN
  [0x00ac, 0xffe2], // NOT SIGN -> 0x81CA, FULLWIDTH NOT SIGN
  [0x2014, 0x2015], // EM DASH -> 0x815C, HORIZONTAL BAR
  [0x00a5, 0xffe5], // YEN SIGN -> 0x818F, FULLWIDTH YEN SIGN (0x5C reads as a backslash)
]);

// Far more than the whole table needs: it has under 10,000 characters.
const PAIRS_TIMEOUT_MS = 30_000;
// The whole table in one call, with a good margin on a loaded machine.
const DECODE_TIMEOUT_MS = 60_000;

const [pairsProgram] = process.argv.slice(2);
if (!pairsProgram) {
  console.error('usage: node cp932_decode.test.js CP932_PAIRS');
  process.exit(2);
}
const { playwright, chromiumPath } = site.browserOrExit('Shift_JIS browser test');

// [code point, [bytes...]] for every character the converter writes.
function readPairs() {
  const run = spawnSync(pairsProgram, [], { encoding: 'latin1', timeout: PAIRS_TIMEOUT_MS });
  if (run.error) throw new Error(`cannot run ${pairsProgram}: ${run.error.message}`);
  if (run.status !== 0) throw new Error(`${pairsProgram} exited with ${run.status ?? run.signal}`);
  return run.stdout
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [code, bytes] = line.split(' ');
      return [Number.parseInt(code, 16), bytes.match(/../g).map((b) => Number.parseInt(b, 16))];
    });
}

describe('the converter\'s Shift_JIS as Chromium reads it', () => {
  let browser;
  let page;
  let pairs;

  before(async () => {
    pairs = readPairs();
    browser = await site.launchChromium(playwright, chromiumPath);
    page = await browser.newPage();
  });

  after(async () => {
    await browser?.close();
  });

  it('writes the characters a question file needs', () => {
    const written = new Map(pairs);
    // Kana, a kanji, the IBM and NEC extensions, and half-width katakana.
    for (const c of [0x3042, 0x6f22, 0x9ad9, 0x2460, 0xff5e, 0xff71]) {
      assert.ok(written.has(c), `U+${c.toString(16)} has no form`);
    }
    for (const c of EXPECTED_OTHERS.keys()) assert.ok(written.has(c), `U+${c.toString(16)} has no form`);
  });

  it('reads every character back as itself, but the listed ones', { timeout: DECODE_TIMEOUT_MS }, async () => {
    const decoded = await page.evaluate((list) => {
      const decoder = new TextDecoder('shift_jis');
      return list.map(([, bytes]) => decoder.decode(new Uint8Array(bytes)));
    }, pairs);
    const wrong = [];
    pairs.forEach(([code, bytes], i) => {
      const expected = String.fromCodePoint(EXPECTED_OTHERS.get(code) ?? code);
      if (decoded[i] !== expected) {
        const got = [...decoded[i]].map((ch) => `U+${ch.codePointAt(0).toString(16).toUpperCase()}`).join(' ');
        const hex = bytes.map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join('');
        wrong.push(`U+${code.toString(16).toUpperCase()} -> 0x${hex} reads as ${got}`);
      }
    });
    assert.deepEqual(wrong, []);
  });
});
