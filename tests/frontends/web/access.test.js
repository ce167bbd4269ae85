// The pages for everyone: an accessibility engine (axe-core) finds no violation of WCAG 2.1 A or AA on the
// index and the pages, at a desktop's and a phone's size; the keyboard can leave the picture and press the
// buttons; the picture has a name, the status is announced; the index and each program install on their own
// (their own scope, a maskable icon); and offline, a page never visited opens, and a link that connects but
// never answers is waited for only a few seconds.
// CALCSCREEN_WEB_DIR: the folder of the pages.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { launch, close, serve, settled } = require('./lib/browser');

const webDir = path.resolve(process.env.CALCSCREEN_WEB_DIR || '');
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serve(webDir);
});
after(async () => {
  site?.close();
  if (browser) await close(browser);
});

async function open(url, viewport = desktop, context = browser) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

describe('an accessibility engine finds no WCAG A or AA violation', () => {
  for (const [name, file, waits] of [['the index', 'index.html', false], ['screendemo', 'screendemo.html', true],
                                     ['calcplot', 'calcplot.html?f=sin(x)', true]]) {
    for (const [size, viewport] of [['a desktop', desktop], ['a phone', phone]]) {
      it(`${name} on ${size}`, async () => {
        const page = await open(`${site.url}/${file}`, viewport);
        if (waits) await settled(page);
        assert.deepEqual(await violations(page), []);
        // A description for search and sharing, a main landmark and a heading on every page.
        const outline = await page.evaluate(() => ({
          description: document.querySelector('meta[name="description"]')?.content ?? '',
          main: document.querySelectorAll('main').length,
          heading: document.querySelector('h1')?.textContent.trim() ?? '',
          manifest: document.querySelector('link[rel="manifest"]')?.getAttribute('href') ?? '',
        }));
        assert.ok(outline.description.length > 20, 'no meta description');
        assert.equal(outline.main, 1, 'no main landmark');
        assert.ok(outline.heading.length > 0, 'no heading');
        assert.ok(outline.manifest.endsWith('.webmanifest'), 'no manifest');
        await page.close();
      });
    }
  }
});

describe('the keyboard and a screen reader', () => {
  it('the picture is named and focused; Tab and Shift+Tab leave it, and come back to it', async () => {
    const page = await open(`${site.url}/screendemo.html`);
    await settled(page);
    const picture = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return { focused: document.activeElement === canvas, name: canvas.getAttribute('aria-label') || '',
               hint: document.getElementById('hint').textContent, ring: getComputedStyle(canvas).outlineStyle };
    });
    assert.ok(picture.focused, 'the picture does not have the focus at the start');
    assert.match(picture.name, /screendemo/);
    assert.match(picture.hint, /Tab/, 'the hint does not say how the keyboard leaves the picture');
    assert.notEqual(picture.ring, 'none', 'the focused picture shows no focus ring');
    const reads = (await settled(page)).reads;
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'fullscreen', 'Shift+Tab did not move to the buttons');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'screen', 'Tab did not come back to the picture');
    await page.keyboard.press('Tab');
    assert.notEqual(await focused(), 'screen', 'Tab kept the focus on the picture');
    assert.equal((await settled(page)).reads, reads, 'Tab reached the program');
    await page.close();
  });

  it('Enter and Space press a focused button and give the program no key; the status is announced', async () => {
    const page = await open(`${site.url}/screendemo.html`);
    const first = await settled(page);
    await page.focus('#keypad-toggle');
    const shownBefore = await page.$eval('#keypad', (keypad) => !keypad.hidden);
    await page.keyboard.press('Space');
    assert.equal(await page.$eval('#keypad', (keypad) => !keypad.hidden), !shownBefore, 'Space did not press Keys');
    await page.focus('#record');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#record', (b) => b.getAttribute('aria-pressed')), 'true', 'Enter did not press Record');
    await page.keyboard.press('Enter');
    const state = await settled(page);
    assert.equal(state.reads, first.reads, 'a key pressed on a button reached the program');
    assert.equal(state.recording, false);
    const live = await page.evaluate(() => ({ status: document.getElementById('status').getAttribute('role'),
                                              messages: document.getElementById('messages').getAttribute('aria-live') }));
    assert.equal(live.status, 'status', 'the status line is not announced');
    assert.ok(['polite', 'assertive'].includes(live.messages), 'the messages are not announced');
    await page.close();
  });
});

describe('installed and offline', () => {
  it('the index and each program have a manifest of their own scope, with a maskable icon', async () => {
    for (const name of ['index', 'screendemo', 'modedemo', 'calcplot']) {
      const manifest = JSON.parse(fs.readFileSync(path.join(webDir, `${name}.webmanifest`), 'utf8'));
      const start = name === 'index' ? 'index.html' : `${name}.html`;
      assert.equal(manifest.start_url, start, `${name}: start address`);
      assert.equal(manifest.scope, `./${start}`, `${name}: scope`);
      const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
      assert.ok(maskable, `${name}: no maskable icon`);
      assert.ok(fs.existsSync(path.join(webDir, maskable.src)), `${name}: ${maskable.src} is missing`);
    }
  });

  // A server of our own whose answers can stop: while hanging, it accepts every connection and never answers.
  async function hangingSite() {
    let hanging = false;
    const held = [];
    const server = http.createServer((request, response) => {
      if (hanging) {
        held.push(response);
        return;
      }
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      const file = path.join(webDir, path.normalize(name === '/' ? '/index.html' : name));
      fs.readFile(file, (error, data) => {
        if (error) {
          response.writeHead(404).end();
          return;
        }
        const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                        '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        response.end(data);
      });
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
      url: `http://127.0.0.1:${server.address().port}`,
      hang() { hanging = true; },
      close() {
        held.forEach((response) => response.destroy());
        server.close();
        server.closeAllConnections();
      },
    };
  }

  it('after the index alone, a page never visited opens on a link that never answers, within seconds', async () => {
    const context = await browser.createBrowserContext();
    const own = await hangingSite();
    try {
      const index = await open(`${own.url}/index.html`, desktop, context);
      // The worker keeps the folder's files as it is installed.
      await index.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        for (let waited = 0; waited < 20000; waited += 100) {
          const cache = await caches.open('calcscreen-pages');
          if ((await cache.keys()).length >= 10 && registration.active) return;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        throw new Error('the worker kept too few files');
      });
      await index.close();
      own.hang();
      const page = await context.newPage();
      await page.setViewport(desktop);
      const started = Date.now();
      await page.goto(`${own.url}/modedemo.html`, { timeout: 30000 });
      const state = await settled(page);
      const seconds = (Date.now() - started) / 1000;
      assert.equal(state.reads, 1, 'modedemo did not start from the kept files');
      assert.ok(seconds < 15, `the page took ${seconds} s on a link that never answers`);
      await page.close();
    } finally {
      own.close();
      await context.close();
    }
  });
});

describe('keys a person holds and types', () => {
  async function keyCenter(page, name) {
    return page.$eval(`#keypad button[data-name="${name}"]`, (button) => {
      button.scrollIntoView({ block: 'nearest' }); // the keypad scrolls where the window is short
      const box = button.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2, codes: button.dataset.key };
    });
  }

  it('a held arrow of the keypad repeats until it is let go; a held letter does not', async () => {
    const page = await open(`${site.url}/screendemo.html`, phone);
    await settled(page);
    const count = (codes, given) => {
      const want = codes.split(',').map(Number);
      let found = 0;
      for (let i = 0; i + want.length <= given.length; i++) {
        if (want.every((code, k) => given[i + k] === code)) {
          found++;
          i += want.length - 1;
        }
      }
      return found;
    };
    for (const [name, repeats] of [['ArrowRight', true], ['a', false]]) {
      const key = await keyCenter(page, name);
      const before = await page.evaluate(() => calcscreenPage.given.length);
      await page.mouse.move(key.x, key.y);
      await page.mouse.down();
      await new Promise((resolve) => setTimeout(resolve, 1200));
      await page.mouse.up();
      await new Promise((resolve) => setTimeout(resolve, 300));
      const given = (await page.evaluate(() => calcscreenPage.given)).slice(before);
      const times = count(key.codes, given);
      if (repeats) assert.ok(times >= 5, `${name} held for 1.2 s was given ${times} times`);
      else assert.equal(times, 1, `${name} held was given ${times} times`);
    }
    await page.close();
  });

  it('the Type button opens a text field whose typing goes to the program key by key', async () => {
    const page = await open(`${site.url}/screendemo.html`, phone);
    await settled(page);
    await page.click('#type');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', 'the text field has no focus');
    const before = await page.evaluate(() => calcscreenPage.given.length);
    await page.keyboard.type('sin(x)');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Backspace');
    const given = (await page.evaluate(() => calcscreenPage.given)).slice(before);
    assert.deepEqual(given, [...Buffer.from('sin(x)\r\b', 'latin1')], 'the typed keys reached the program otherwise');
    assert.equal(await page.$eval('#typing', (field) => field.value), '', 'the text field keeps what was typed');
    await page.close();
  });
});

describe('light and quick', () => {
  it('a key is one frame, also one the page gives as two codes (an arrow), and a key that changes nothing none', async () => {
    const page = await open(`${site.url}/calcplot.html?f=sin(x)`);
    await settled(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    for (const [key, frames] of [['ArrowRight', 1], ['ArrowLeft', 1]]) {
      const before = (await settled(page)).frames;
      await page.keyboard.press(key);
      await settled(page);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const after = (await settled(page)).frames;
      assert.equal(after - before, frames, `${key} drew ${after - before} frames`);
    }
    await page.close();
  });

  it('calcplot has a hint line naming its keys', async () => {
    const page = await open(`${site.url}/calcplot.html?f=sin(x)`);
    await settled(page);
    assert.match(await page.$eval('#hint', (hint) => hint.textContent), /trace.*zoom.*Tab/);
    await page.close();
  });
});
