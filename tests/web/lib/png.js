// Reads the PNG pictures SaveScreenshot writes (8-bit indexed, not interlaced): size, palette, the index of
// every pixel and the pixel aspect of the pHYs chunk.
'use strict';
const zlib = require('node:zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

function readIndexedPng(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let width = 0;
  let height = 0;
  let palette = null;
  let phys = null;
  const data = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error('not an 8-bit indexed picture');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'pHYs') {
      phys = { x: body.readUInt32BE(0), y: body.readUInt32BE(4) };
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const indices = new Uint8Array(width * height);
  let previous = new Uint8Array(width);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (width + 1)];
    const line = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const row = new Uint8Array(width);
    for (let x = 0; x < width; x++) {
      const left = x > 0 ? row[x - 1] : 0;
      const up = previous[x];
      const upLeft = x > 0 ? previous[x - 1] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error('unknown PNG filter ' + filter);
      row[x] = (line[x] + predictor) & 0xff;
    }
    indices.set(row, y * width);
    previous = row;
  }
  return { width, height, palette, indices, phys };
}

// 0xRRGGBB of every pixel, through the picture's palette.
function pixelColours(picture) {
  const colours = new Array(picture.indices.length);
  for (let i = 0; i < colours.length; i++) {
    const p = picture.indices[i] * 3;
    colours[i] = (picture.palette[p] << 16) | (picture.palette[p + 1] << 8) | picture.palette[p + 2];
  }
  return colours;
}

module.exports = { readIndexedPng, pixelColours };
