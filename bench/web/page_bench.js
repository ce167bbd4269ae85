// The web page's figures in headless chromium: what a first visit downloads (each file, as served and
// gzipped, as a server sends it), the time from the start of the load to the first frame showing the
// program's screen (a first visit, and a visit again through the service worker), and the cost of one
// frame: screen memory through the palette onto the canvas at scale 4, with the canvas's drawing flushed
// (a one-pixel read back) so that the figure holds the rasterising too. Prints the figures, beside the
// native refresh of the same screen when --native-json names Google Benchmark's output of
// bench/refresh_bench.cpp.
//
// Usage: node page_bench.js WEB_DIR [--native-json FILE] [--frames N] [--loads N]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { settled, runWithPages } = require('../../tests/frontends/web/lib/browser');

const weightTarget = 165 * 1024; // bytes gzipped, everything a first visit of a demo page downloads
const frameTarget = 2; // milliseconds

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function kilobytes(bytes) { return `${(bytes / 1024).toFixed(1)} KB`; }

// The files a first visit of the page downloads: those it keeps for offline use, and the service worker
// that keeps them; each with its size and its gzipped size.
async function weight(browser, site, webDir, program) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${site.url}/${program}.html`);
  await settled(page);
  await page.waitForFunction(() => calcscreenPage.offline, { timeout: 15000 });
  const kept = await page.evaluate(async () => {
    const names = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname);
    }
    return names;
  });
  await context.close();
  const files = [...new Set([...kept, '/calcscreen-sw.js'])].sort().map((name) => {
    const bytes = fs.readFileSync(path.join(webDir, name));
    return { name: name.slice(1), size: bytes.length, gzipped: zlib.gzipSync(bytes).length };
  });
  return { files, size: files.reduce((a, f) => a + f.size, 0), gzipped: files.reduce((a, f) => a + f.gzipped, 0) };
}

// Milliseconds from the start of the load to the first frame of the program's screen, in a fresh browser
// context each time (nothing cached), and again in that context (through its service worker).
async function firstFrames(browser, site, program, loads) {
  const first = [];
  const again = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.createBrowserContext();
    for (const times of [first, again]) {
      const page = await context.newPage();
      await page.setViewport({ width: 1400, height: 900, deviceScaleFactor: 1 });
      await page.goto(`${site.url}/${program}.html`);
      await settled(page);
      times.push(await page.evaluate(() => calcscreenPage.firstFrame));
      await page.waitForFunction(() => calcscreenPage.offline, { timeout: 15000 });
      await page.close();
    }
    await context.close();
  }
  return { first: median(first), again: median(again) };
}

async function frameCost(browser, site, frames) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900, deviceScaleFactor: 1 }); // scale 4: 1280 x 800
  await page.goto(`${site.url}/screendemo.html`);
  await settled(page);
  await page.keyboard.press('x'); // the curve and a full text screen
  await settled(page);
  const result = await page.evaluate((count) => {
    const context = document.getElementById('screen').getContext('2d');
    const times = [];
    for (let i = 0; i < count + 20; i++) {
      const start = performance.now();
      calcscreenPage.drawFrame(true); // a whole frame, as after a change
      context.getImageData(0, 0, 1, 1); // waits for the canvas to be drawn
      times.push(performance.now() - start);
    }
    return { times: times.slice(20), scale: calcscreenPage.scale }; // the first frames warm up
  }, frames);
  await page.close();
  const sorted = [...result.times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { scale: result.scale, median: at(0.5), mean: sorted.reduce((a, b) => a + b, 0) / sorted.length,
           high: at(0.95) };
}

const args = process.argv.slice(2);
const webDir = args[0] && path.resolve(args[0]);
if (!webDir || !fs.existsSync(path.join(webDir, 'screendemo.html'))) {
  console.error('usage: node page_bench.js WEB_DIR [--native-json FILE] [--frames N] [--loads N]; WEB_DIR holds screendemo.html');
  process.exit(2);
}
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const frames = Number(option('--frames', '500'));
const loads = Number(option('--loads', '5'));
const nativeJson = option('--native-json', '');

runWithPages(webDir, async (browser, site) => {
  const lines = [];
  for (const program of ['screendemo', 'modedemo']) {
    const page = await weight(browser, site, webDir, program);
    lines.push(`${program} page, first visit: ${kilobytes(page.gzipped)} gzipped (${kilobytes(page.size)} as ` +
               `served); target at most ${kilobytes(weightTarget)} gzipped`);
    for (const file of page.files) {
      lines.push(`  ${file.name.padEnd(28)} ${String(file.size).padStart(9)} B  ${String(file.gzipped).padStart(8)} B gzipped`);
    }
    if (page.gzipped > weightTarget) process.exitCode = 1;
    const times = await firstFrames(browser, site, program, loads);
    lines.push(`  load to first frame (median of ${loads}): ${times.first.toFixed(1)} ms on a first visit, ` +
               `${times.again.toFixed(1)} ms on the next through the service worker`);
  }
  const frame = await frameCost(browser, site, frames);
  lines.push(`web frame at scale ${frame.scale} (headless chromium, ${frames} frames): median ` +
             `${frame.median.toFixed(3)} ms, mean ${frame.mean.toFixed(3)} ms, 95th percentile ` +
             `${frame.high.toFixed(3)} ms; target at most ${frameTarget} ms`);
  if (frame.median > frameTarget) process.exitCode = 1;
  if (nativeJson && fs.existsSync(nativeJson)) {
    const runs = JSON.parse(fs.readFileSync(nativeJson, 'utf8')).benchmarks || [];
    const native = runs.find((r) => r.name === 'Refresh_DemoScreen_mean') || runs.find((r) => r.name === 'Refresh_DemoScreen');
    if (native) {
      const ms = native.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[native.time_unit];
      lines.push(`native refresh, demo screen (screen bytes to window pixels): ${ms.toFixed(4)} ms`);
    }
  }
  console.log(lines.join('\n'));
});
