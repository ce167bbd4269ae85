// Draws the pages' icon, a graph pane in dots: the frame, the pane, the axes and one period of the
// upside-down sine curve the demos plot, on a grid of 32 x 32 dots. Writes it as a PNG of SIZE x SIZE
// pixels (SIZE a multiple of 32). A maskable icon, which a system may cut to a circle or any other shape,
// has the picture in the middle three quarters, inside the safe zone, on the frame's colour.
// Usage: node calcscreen-icon.js SIZE [maskable] OUT.png
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

const grid = 32;
const colours = { frame: [0xa8, 0xa8, 0xa8], pane: [0xc8, 0xc8, 0xfc], axis: [0x00, 0xa8, 0x00],
                  curve: [0x00, 0x00, 0xa8] };

function dots() {
  const picture = [];
  for (let row = 0; row < grid; row++) {
    picture.push(new Array(grid).fill(row < 2 || row >= grid - 2 ? 'frame' : 'pane'));
    picture[row][0] = picture[row][1] = picture[row][grid - 2] = picture[row][grid - 1] = 'frame';
  }
  const axisRow = grid / 2;
  for (let i = 3; i < grid - 3; i++) {
    picture[axisRow][i] = 'axis';
    picture[i][3] = 'axis';
  }
  // The curve from column 4 to 28, each column joined to the one before it.
  let previous = null;
  for (let column = 4; column <= grid - 4; column++) {
    const row = Math.round(axisRow + 10 * Math.sin(((column - 4) / (grid - 8)) * 2 * Math.PI));
    const from = previous === null ? row : previous;
    for (let r = Math.min(from, row); r <= Math.max(from, row); r++) picture[r][column] = 'curve';
    previous = row;
  }
  return picture;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, 'latin1');
  body.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

function png(size, maskable) {
  const picture = dots();
  // A maskable icon: the grid of dots within a margin of an eighth of the size on each side.
  const margin = maskable ? size / 8 : 0;
  const per = (size - 2 * margin) / grid;
  const raw = Buffer.alloc(size * (1 + 3 * size));
  for (let y = 0; y < size; y++) {
    const line = y * (1 + 3 * size); // filter byte 0: none
    for (let x = 0; x < size; x++) {
      const inside = x >= margin && y >= margin && x < size - margin && y < size - margin;
      const colour = inside ? colours[picture[Math.floor((y - margin) / per)][Math.floor((x - margin) / per)]]
                            : colours.frame;
      raw.set(colour, line + 1 + 3 * x);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB, deflate, no filter choice, not interlaced
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const maskable = process.argv[3] === 'maskable';
const [size, out] = [Number(process.argv[2]), process.argv[maskable ? 4 : 3]];
const gridPixels = maskable ? (size * 3) / 4 : size;
if (!Number.isInteger(size) || size <= 0 || gridPixels % grid !== 0 || !out) {
  console.error(`usage: node calcscreen-icon.js SIZE [maskable] OUT.png (SIZE a multiple of ${grid}, ` +
                `of ${(grid * 4) / 3} for a maskable icon)`);
  process.exit(2);
}
// Written beside the target and renamed over it, so that no half-written icon is ever left.
const beside = `${out}.${process.pid}.tmp`;
fs.writeFileSync(beside, png(size, maskable));
fs.renameSync(beside, out);
