// Reads PNG pictures: those SaveScreenshot writes (8-bit indexed: size, palette, the index of every pixel
// and the pixel aspect of the pHYs chunk) and the browser's screenshots (8-bit RGB or RGBA).
'use strict';
const zlib = require('node:zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The chunks and the unfiltered rows of an 8-bit PNG that is not interlaced: indexed (1 byte a pixel), RGB
// (3) or RGBA (4).
function readPng(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let width = 0;
  let height = 0;
  let channels = 0;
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
      channels = { 3: 1, 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('not an 8-bit PNG of a kind read here');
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
  const stride = width * channels;
  const pixels = new Uint8Array(stride * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? row[x - channels] : 0;
      const up = previous[x];
      const upLeft = x >= channels ? previous[x - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error('unknown PNG filter ' + filter);
      row[x] = (line[x] + predictor) & 0xff;
    }
    pixels.set(row, y * stride);
    previous = row;
  }
  return { width, height, channels, palette, pixels, phys };
}

// The pictures SaveScreenshot writes: size, palette, the index of every pixel and the pixel aspect.
function readIndexedPng(bytes) {
  const picture = readPng(bytes);
  if (picture.channels !== 1) throw new Error('not an 8-bit indexed picture');
  return { width: picture.width, height: picture.height, palette: picture.palette, indices: picture.pixels,
           phys: picture.phys };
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

module.exports = { readPng, readIndexedPng, pixelColours };
