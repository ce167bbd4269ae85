// Takes the README's picture of the web page: screendemo in headless chromium with its keypad shown, after
// its first key (the curve and the text screen), 1100 x 560 CSS pixels.
// Usage: node scripts/lib/web-picture.js WEB_DIR OUT.png (scripts/pictures.sh web runs it)
'use strict';
const path = require('node:path');
const { settled, runWithPages } = require('../../tests/frontends/web/lib/browser');

const [webDir, out] = process.argv.slice(2);
if (!webDir || !out) {
  console.error('usage: node scripts/lib/web-picture.js WEB_DIR OUT.png');
  process.exit(2);
}
runWithPages(path.resolve(webDir), async (browser, site) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 560, deviceScaleFactor: 1 });
  await page.goto(`${site.url}/screendemo.html`);
  await settled(page);
  await page.click('#keypad-toggle');
  await page.keyboard.press('x');
  await settled(page);
  await page.screenshot({ path: out });
  console.log(out);
});
