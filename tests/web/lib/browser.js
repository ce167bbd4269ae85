// Debian's chromium, headless, driven through puppeteer-core, and a static server on 127.0.0.1 for the
// pages: the pieces the browser tests and the frame benchmark share.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// CHROMIUM names the browser; otherwise the first of these on the PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on the PATH: install it (apt-get install chromium) or name it in CHROMIUM');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

// Serves the files of root on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calcscreen-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox; users who are not root keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                           ignoreDefaultArgs: ['--enable-automation'] });
  browser.profileDirectory = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profileDirectory, { recursive: true, force: true });
}

// Waits until the program waits for a key (or has ended); returns the page's state.
async function settled(page) {
  await page.waitForFunction(() => window.calcscreenPage && (calcscreenPage.waiting || calcscreenPage.ended),
                             { timeout: 20000, polling: 20 });
  return page.evaluate(() => ({ ...calcscreenPage }));
}

// The canvas scaled back to 320 x 200 dots as 0xRRGGBB, checking that every device pixel of a dot has the
// dot's colour and that everything around the picture is black. Returns { dots, faults, scale, ... }.
function readDots(page) {
  return page.evaluate(() => {
    const state = calcscreenPage;
    const canvas = document.getElementById('screen');
    const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const { scale, left, top, rows } = state;
    const height = rows * scale;
    const faults = [];
    const colour = (x, y) => {
      const at = (y * canvas.width + x) * 4;
      return (all[at] << 16) | (all[at + 1] << 8) | all[at + 2];
    };
    // The dot row a device row shows: the one its centre falls in.
    const dotRow = (y) => Math.floor(((y + 0.5) * 200) / height);
    const dots = new Array(64000);
    for (let y = 0; y < 200; y++) {
      // the middle device row of the dot row
      let first = 0;
      while (dotRow(first) < y) first++;
      let last = first;
      while (last + 1 < height && dotRow(last + 1) === y) last++;
      const middle = (first + last) >> 1;
      for (let x = 0; x < 320; x++) dots[y * 320 + x] = colour(left + x * scale + (scale >> 1), top + middle);
    }
    for (let y = 0; y < canvas.height && faults.length < 5; y++) {
      for (let x = 0; x < canvas.width && faults.length < 5; x++) {
        const inside = x >= left && x < left + 320 * scale && y >= top && y < top + height;
        const want = inside ? dots[dotRow(y - top) * 320 + Math.floor((x - left) / scale)] : 0;
        if (colour(x, y) !== want) faults.push({ x, y, got: colour(x, y), want });
      }
    }
    return { dots, faults, scale, left, top, rows, width: canvas.width, height: canvas.height };
  });
}

module.exports = { launch, close, serve, settled, readDots };
