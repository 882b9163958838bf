'use strict';
// Finding a browser's program for the engine drivers.

const fs = require('node:fs');
const path = require('node:path');

function isExecutableFile(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// Returns chosen (a path from the environment) when it is set and can be
// run, else the first of names found on PATH; null when there is none.
function findOnPath(chosen, names) {
  if (chosen) return isExecutableFile(chosen) ? chosen : null;
  const dirs = (process.env.PATH || '').split(path.delimiter).filter(Boolean);
  for (const name of names) {
    for (const dir of dirs) {
      const candidate = path.join(dir, name);
      if (isExecutableFile(candidate)) return candidate;
    }
  }
  return null;
}

module.exports = { findOnPath, isExecutableFile };
