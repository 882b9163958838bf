'use strict';
// Waiting for a browser's download to be complete in a folder, for the
// drivers whose browser saves downloads to a folder without saying when it
// is done (Firefox, WebKit).

const fs = require('node:fs');
const path = require('node:path');

const POLL_MS = 25;

// The size of dir/name, or -1 while it is not there under that name: the
// listing and the look at the file are two steps, and a browser may rename
// or replace the file between them.
function sizeOf(dir, name) {
  try {
    const stat = fs.statSync(path.join(dir, name));
    return stat.isFile() ? stat.size : -1;
  } catch (error) {
    if (error.code === 'ENOENT') return -1;
    throw error;
  }
}

// Waits until dir holds one file for which isNew(name) is true and
// isPartial(name) false, and none that is partial, and the file has the same
// size, more than zero, at two looks in a row (a browser may create the file
// empty and fill it after, or grow it); returns its name and bytes. Throws
// after timeoutMs.
async function completedDownload(dir, { isNew, isPartial, timeoutMs }) {
  const end = Date.now() + timeoutMs;
  let last = { name: null, size: -1 };
  for (;;) {
    const fresh = fs.readdirSync(dir).filter(isNew);
    const done = fresh.filter((name) => !isPartial(name));
    const size = fresh.length === 1 && done.length === 1 ? sizeOf(dir, done[0]) : -1;
    if (size > 0 && last.name === done[0] && last.size === size) {
      return { name: done[0], bytes: new Uint8Array(fs.readFileSync(path.join(dir, done[0]))) };
    }
    last = { name: done[0] ?? null, size };
    if (Date.now() > end) throw new Error(`no complete download in ${dir} after ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
}

module.exports = { completedDownload };
