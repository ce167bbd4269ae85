// Every size and pixel ratio a person may open a page at: phones (320 x 568, 390 x 844, both ways round),
// a tablet (768 x 1024, both ways), a desktop (1920 x 1080), each at the ratios 1, 1.25, 1.5, 2, 3 and 4,
// with the keypad shown and hidden. The picture is exact (every dot a whole square of device pixels, nothing
// blended, black around it) and the desktop's snapshot; nothing is cut off; every control can be touched
// (44 CSS pixels at least each way on a touch screen, 24 with a mouse).
// CALCSCREEN_WEB_DIR: the folder of the pages; CALCSCREEN_NATIVE_DEMOS: the native build's demos.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { launch, close, serve, settled, readShownDots } = require('./lib/browser');
const { nativeSnapshots, readIndexedPng } = require('./lib/native');
const { pixelColours } = require('./lib/png');

const webDir = path.resolve(process.env.CALCSCREEN_WEB_DIR || '');
const nativeDemos = path.resolve(process.env.CALCSCREEN_NATIVE_DEMOS || '');

const sizes = [
  { name: 'phone 320 x 568', width: 320, height: 568, touch: true },
  { name: 'phone 568 x 320', width: 568, height: 320, touch: true },
  { name: 'phone 390 x 844', width: 390, height: 844, touch: true },
  { name: 'phone 844 x 390', width: 844, height: 390, touch: true },
  { name: 'tablet 768 x 1024', width: 768, height: 1024, touch: true },
  { name: 'tablet 1024 x 768', width: 1024, height: 768, touch: true },
  { name: 'desktop 1920 x 1080', width: 1920, height: 1080, touch: false },
];
const ratios = [1, 1.25, 1.5, 2, 3, 4];

let browser;
let site;
let want;
before(async () => {
  want = pixelColours(readIndexedPng(nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x')[0]));
  browser = await launch();
  site = await serve(webDir);
});
after(async () => {
  site?.close();
  if (browser) await close(browser);
});

async function assertExact(page, label) {
  const read = await readShownDots(page);
  assert.deepEqual(read.faults, [], `${label}: device pixels differ from their dot, or the margin is not black`);
  let differing = 0;
  for (let i = 0; i < want.length; i++) if (read.dots[i] !== want[i]) differing++;
  assert.equal(differing, 0, `${label}: ${differing} dots differ from the desktop snapshot (scale ${read.scale}, ` +
               `canvas ${read.width} x ${read.height})`);
}

// Every visible control inside the window (or inside the keypad's own scrolling box) and at least `least` CSS
// pixels each way.
async function assertTouchable(page, label, least) {
  const problems = await page.evaluate((least) => {
    const found = [];
    const keypad = document.getElementById('keypad');
    for (const button of document.querySelectorAll('button')) {
      if (button.offsetParent === null) continue;
      const box = button.getBoundingClientRect();
      const name = button.getAttribute('aria-label') || button.textContent;
      if (box.width < least - 0.01 || box.height < least - 0.01) found.push(`${name}: ${box.width} x ${box.height}`);
      const within = keypad.contains(button) ? keypad.getBoundingClientRect()
                                             : { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
      if (keypad.contains(button)) {
        // A key may lie out of the keypad's view only where the keypad scrolls to it.
        const across = box.left >= within.left - 0.01 && box.right <= within.right + 0.01;
        if (!across) found.push(`${name}: cut off across the keypad`);
      } else if (box.left < -0.01 || box.top < -0.01 || box.right > within.right + 0.01 ||
                 box.bottom > within.bottom + 0.01) {
        found.push(`${name}: outside the window`);
      }
    }
    const pad = keypad.getBoundingClientRect();
    if (!keypad.hidden && (pad.right > window.innerWidth + 0.01 || pad.bottom > window.innerHeight + 0.01)) {
      found.push('the keypad reaches out of the window');
    }
    if (document.documentElement.scrollWidth > window.innerWidth) found.push('the page scrolls sideways');
    return found;
  }, least);
  assert.deepEqual(problems, [], `${label}: controls too small or cut off`);
}

describe('the picture is exact, and the controls can be touched, at every size and ratio', () => {
  for (const size of sizes) {
    for (const ratio of ratios) {
      const label = `${size.name} at ratio ${ratio}`;
      it(label, async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: ratio,
                                 isMobile: size.touch, hasTouch: size.touch });
        await page.goto(`${site.url}/screendemo.html`);
        await settled(page);
        for (const shown of [true, false]) {
          const isShown = await page.$eval('#keypad', (keypad) => !keypad.hidden);
          if (isShown !== shown) {
            await page.click('#keypad-toggle');
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
          }
          const where = `${label}, keypad ${shown ? 'shown' : 'hidden'}`;
          await assertExact(page, where);
          await assertTouchable(page, where, size.touch ? 44 : 24);
        }
        await page.close();
      });
    }
  }
});
