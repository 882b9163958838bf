'use strict';
// Puts velmora.html together: the page's template with each marker
// /*@NAME@*/ replaced by the script file given as NAME=FILE, or by the bytes
// of any file given as base64:NAME=FILE, in base64, so that the page
// is one self-contained file. Fails when a marker is left without its file,
// a file is given no marker, a script would end its <script> element early,
// or the page outgrows what a teacher should have to carry.
//
// Usage: node assemble.js OUTPUT TEMPLATE [base64:]NAME=FILE...

const fs = require('node:fs');

// The page is meant to be mailed, put on a USB stick or a school's web space
// as it is.
const MOST_PAGE_BYTES = 400000;
const BASE64 = 'base64:';

function fail(message) {
  console.error(`assemble.js: ${message}`);
  process.exit(1);
}

const [output, template, ...parts] = process.argv.slice(2);
if (!output || !template || parts.length === 0) fail('usage: node assemble.js OUTPUT TEMPLATE NAME=FILE...');

let page = fs.readFileSync(template, 'utf8');
for (const part of parts) {
  const equals = part.indexOf('=');
  if (equals <= 0) fail(`not NAME=FILE: ${part}`);
  const base64 = part.startsWith(BASE64);
  const name = part.slice(base64 ? BASE64.length : 0, equals);
  const file = part.slice(equals + 1);
  const script = base64 ? fs.readFileSync(file).toString('base64') : fs.readFileSync(file, 'utf8');
  if (/<\/script/i.test(script)) fail(`${name} holds "</script", which would end its element in the page`);
  const marker = `/*@${name}@*/`;
  if (!page.includes(marker)) fail(`the template has no marker ${marker}`);
  page = page.replace(marker, () => script);
}
const left = page.match(/\/\*@[a-z]+@\*\//);
if (left) fail(`no file was given for ${left[0]}`);
const bytes = Buffer.byteLength(page, 'utf8');
if (bytes > MOST_PAGE_BYTES) fail(`the page has ${bytes} bytes, more than ${MOST_PAGE_BYTES}`);
fs.writeFileSync(output, page);
