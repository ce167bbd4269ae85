// Debian's chromium, headless, driven through puppeteer-core, and a static server on 127.0.0.1 for the
// pages: the pieces the browser tests and the frame benchmark share.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { readPng } = require('./png');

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

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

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
      // close() drops the connections a browser keeps open too: after it, the site is gone.
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => {
        server.close();
        server.closeAllConnections();
      } });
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

// Device pixels scaled back to 320 x 200 dots as 0xRRGGBB, checking that every device pixel of a dot has
// the dot's colour and that everything around the picture is black. colour(x, y) gives the device pixel at
// (x, y) of an area of width x height holding the picture at { scale, left, top, rows }. Runs in the page
// and in node alike, so it uses nothing from outside.
function dotsOf(colour, width, height, { scale, left, top, rows }) {
  const pictureHeight = rows * scale;
  const faults = [];
  // The dot row a device row shows: the one its centre falls in.
  const dotRow = (y) => Math.floor(((y + 0.5) * 200) / pictureHeight);
  const dots = new Array(64000);
  for (let y = 0; y < 200; y++) {
    // the middle device row of the dot row
    let first = 0;
    while (dotRow(first) < y) first++;
    let last = first;
    while (last + 1 < pictureHeight && dotRow(last + 1) === y) last++;
    const middle = (first + last) >> 1;
    for (let x = 0; x < 320; x++) dots[y * 320 + x] = colour(left + x * scale + (scale >> 1), top + middle);
  }
  for (let y = 0; y < height && faults.length < 5; y++) {
    for (let x = 0; x < width && faults.length < 5; x++) {
      const inside = x >= left && x < left + 320 * scale && y >= top && y < top + pictureHeight;
      const want = inside ? dots[dotRow(y - top) * 320 + Math.floor((x - left) / scale)] : 0;
      if (colour(x, y) !== want) faults.push({ x, y, got: colour(x, y), want });
    }
  }
  return { dots, faults };
}

// The canvas's bitmap scaled back to dots (dotsOf), with the page's layout: { dots, faults, scale, ... }.
function readDots(page) {
  return page.evaluate((source) => {
    const extract = new Function(`return ${source}`)();
    const { scale, left, top, rows } = calcscreenPage;
    const canvas = document.getElementById('screen');
    const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colour = (x, y) => {
      const at = (y * canvas.width + x) * 4;
      return (all[at] << 16) | (all[at + 1] << 8) | all[at + 2];
    };
    const { dots, faults } = extract(colour, canvas.width, canvas.height, { scale, left, top, rows });
    return { dots, faults, scale, left, top, rows, width: canvas.width, height: canvas.height };
  }, dotsOf.toString());
}

// What a person sees of the canvas: the page's screenshot, cut to the canvas's device pixels, scaled back
// to dots (dotsOf). Anything drawn over the canvas shows as a fault.
async function readShownDots(page) {
  const layout = await page.evaluate(async () => {
    // A change of layout reaches the canvas at the next frame.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const { scale, left, top, rows } = calcscreenPage;
    return { x: box.x, y: box.y, ratio: window.devicePixelRatio, width: canvas.width, height: canvas.height,
             scale, left, top, rows };
  });
  const shot = readPng(Buffer.from(await page.screenshot({ type: 'png' })));
  const x0 = Math.round(layout.x * layout.ratio);
  const y0 = Math.round(layout.y * layout.ratio);
  if (x0 < 0 || y0 < 0 || x0 + layout.width > shot.width || y0 + layout.height > shot.height) {
    throw new Error(`the canvas (${layout.width} x ${layout.height} at ${x0}, ${y0}) is not all in the window ` +
                    `(${shot.width} x ${shot.height})`);
  }
  const colour = (x, y) => {
    const at = ((y0 + y) * shot.width + x0 + x) * shot.channels;
    return (shot.pixels[at] << 16) | (shot.pixels[at + 1] << 8) | shot.pixels[at + 2];
  };
  return { ...dotsOf(colour, layout.width, layout.height, layout), ...layout };
}

// Runs work(browser, site) with the browser started and the folder served, and ends both afterwards: the
// main of a script that drives the pages. Failures end the script with exit code 1 and their message.
function runWithPages(folder, work) {
  (async () => {
    const browser = await launch();
    const site = await serve(folder);
    try {
      await work(browser, site);
    } finally {
      site.close();
      await close(browser);
    }
  })().catch((error) => {
    console.error(error.message);
    process.exit(1);
  });
}

module.exports = { launch, close, serve, settled, readDots, readShownDots, runWithPages };
