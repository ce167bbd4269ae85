// The desktop build's headless runs: the snapshots a native demo saves for a key script.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { readIndexedPng } = require('./png');

// Runs PROGRAM --headless with the key bytes on standard input; returns the snapshot files' bytes in order.
function nativeSnapshots(program, keys, extraArguments = []) {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'calcscreen-native-'));
  try {
    const run = spawnSync(program, ['--headless', '--snapshots', directory, ...extraArguments],
                          { input: Buffer.from(keys, 'latin1'), timeout: 60000 });
    if (run.error) throw run.error;
    if (run.status !== 0) throw new Error(`${program} ended with ${run.status}: ${run.stderr}`);
    return fs.readdirSync(directory).sort().map((name) => fs.readFileSync(path.join(directory, name)));
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

module.exports = { nativeSnapshots, readIndexedPng };
