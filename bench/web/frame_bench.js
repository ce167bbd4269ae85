// The cost of one frame in the page: screen memory through the palette onto the canvas at scale 4, in
// headless chromium, with the canvas's drawing flushed (a one-pixel read back) so that the figure holds
// the rasterising too. Prints the figures, beside the native refresh of the same screen when
// --native-json names Google Benchmark's output of bench/refresh_bench.cpp.
//
// Usage: node frame_bench.js WEB_DIR [--native-json FILE] [--frames N]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { launch, close, serve, settled } = require('../../tests/web/lib/browser');

async function main() {
  const args = process.argv.slice(2);
  const webDir = args[0];
  if (!webDir || !fs.existsSync(path.join(webDir, 'screendemo.html'))) {
    console.error('usage: node frame_bench.js WEB_DIR [--native-json FILE] [--frames N]; WEB_DIR holds screendemo.html');
    process.exit(2);
  }
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const frames = Number(option('--frames', '500'));
  const nativeJson = option('--native-json', '');

  const browser = await launch();
  const site = await serve(path.resolve(webDir));
  try {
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
        calcscreenPage.drawFrame();
        context.getImageData(0, 0, 1, 1); // waits for the canvas to be drawn
        times.push(performance.now() - start);
      }
      return { times: times.slice(20), scale: calcscreenPage.scale }; // the first frames warm up
    }, frames);
    const sorted = [...result.times].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
    const lines = [
      `web frame at scale ${result.scale} (headless chromium, ${frames} frames): median ${at(0.5).toFixed(3)} ms, ` +
        `mean ${mean.toFixed(3)} ms, 95th percentile ${at(0.95).toFixed(3)} ms; target at most 2 ms`,
    ];
    if (nativeJson && fs.existsSync(nativeJson)) {
      const runs = JSON.parse(fs.readFileSync(nativeJson, 'utf8')).benchmarks || [];
      const native = runs.find((r) => r.name === 'Refresh_DemoScreen_mean') || runs.find((r) => r.name === 'Refresh_DemoScreen');
      if (native) {
        const ms = native.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[native.time_unit];
        lines.push(`native refresh, demo screen (screen bytes to window pixels): ${ms.toFixed(4)} ms`);
      }
    }
    console.log(lines.join('\n'));
    if (at(0.5) > 2) process.exitCode = 1;
  } finally {
    site.close();
    await close(browser);
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
