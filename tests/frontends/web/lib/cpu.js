// Processor time used by a process and all its descendants, from /proc (Linux).
'use strict';
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim()) || 100;

function statOf(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' '); // fields from the state on
    return { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return null; // ended meanwhile
  }
}

// Seconds of processor time used so far by root and every process below it.
function treeCpuSeconds(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = statOf(name);
    if (stat === null) continue;
    parents.set(Number(name), stat.ppid);
    ticks.set(Number(name), stat.ticks);
  }
  let total = 0;
  for (const [pid, used] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        total += used;
        break;
      }
    }
  }
  return total / ticksPerSecond;
}

module.exports = { treeCpuSeconds };
