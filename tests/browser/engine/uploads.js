'use strict';
// Files to give a file input, for the drivers whose browser takes them only
// as paths (Firefox, WebKit).

const fs = require('node:fs');
const path = require('node:path');

// Writes files [{ name, bytes }] to a new folder under parent; their paths.
function writeUploads(parent, files) {
  const dir = fs.mkdtempSync(path.join(parent, 'upload-'));
  return files.map((file) => {
    const where = path.join(dir, file.name);
    fs.writeFileSync(where, file.bytes);
    return where;
  });
}

module.exports = { writeUploads };
