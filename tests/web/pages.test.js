// The demos' and calcplot's web pages in headless chromium: after every key of a script the canvas shows,
// dot for dot, the snapshot the desktop build's headless run saves at the same step; the scale stays whole
// and centred through resizes; the screenshot download is SaveScreenshot's PNG; a page waiting for a key
// stays idle; calcplot's page takes its functions from the address, and the index's examples start.
//
// CALCSCREEN_WEB_DIR: the folder of the pages; CALCSCREEN_MISSING_FONT_DIR: a screendemo page built
// without matrix.fnt; CALCSCREEN_NATIVE_DEMOS: the folder of the desktop build's screendemo and modedemo;
// CALCSCREEN_NATIVE_CALCPLOT: the desktop build's calcplot.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { launch, close, serve, settled, readDots } = require('./lib/browser');
const { nativeSnapshots, readIndexedPng } = require('./lib/native');
const { pixelColours } = require('./lib/png');
const { treeCpuSeconds } = require('./lib/cpu');

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (see the head of ${path.basename(__filename)})`);
  return path.resolve(value);
}
const webDir = setting('CALCSCREEN_WEB_DIR');
const missingFontDir = setting('CALCSCREEN_MISSING_FONT_DIR');
const nativeDemos = setting('CALCSCREEN_NATIVE_DEMOS');
const nativeCalcplot = setting('CALCSCREEN_NATIVE_CALCPLOT');

// Key presses in the page and the same keys as the bytes a headless desktop run reads.
const scripts = {
  'characters and Enter': { keys: ['x', 'a', 'b', 'Enter', 'Enter', 'h', 'e', 'l', 'l', 'o', 'Enter'],
                            bytes: 'xab\n\nhello\n' },
  // F1 and Up are two keys each (0 and the scan code): a pass of their own each; Esc then Enter ends the
  // loop; Backspace inside the line.
  'keys without a character': { keys: ['x', 'F1', 'ArrowUp', 'Escape', 'Enter', 'h', 'Backspace', 'Enter'],
                                bytes: 'x\0;\0H\x1b\nh\b\n' },
};

function assertSameDots(read, snapshot, label) {
  assert.deepEqual(read.faults, [], `${label}: device pixels differ from their dot, or the margin is not black`);
  const want = pixelColours(readIndexedPng(snapshot));
  let differing = 0;
  let first = -1;
  for (let i = 0; i < want.length; i++) {
    if (read.dots[i] !== want[i]) {
      differing++;
      if (first < 0) first = i;
    }
  }
  assert.equal(differing, 0, `${label}: ${differing} dots differ from the desktop snapshot, the first at ` +
               `(${first % 320}, ${Math.floor(first / 320)}): 0x${read.dots[first]?.toString(16)} instead of ` +
               `0x${want[first]?.toString(16)}`);
}

let browser;
let site;
let missingFontSite;
before(async () => {
  browser = await launch();
  site = await serve(webDir);
  missingFontSite = await serve(missingFontDir);
});
after(async () => {
  site?.close();
  missingFontSite?.close();
  if (browser) await close(browser);
});

async function open(url, viewport = { width: 1400, height: 900, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  const state = await settled(page);
  assert.deepEqual(problems, [], 'the page reported errors');
  return { page, state };
}

// Opens the page at url, presses the script's keys one by one, and checks the canvas on load and after every
// key against the desktop snapshots of the same steps; the program ends with 0 after the last key.
async function followScript(url, script, snapshots, program) {
  const { page, state: first } = await open(url);
  assert.equal(first.reads, 1);
  assertSameDots(await readDots(page), snapshots[0], 'on load');
  let state = first;
  for (const [step, key] of script.keys.entries()) {
    await page.keyboard.press(key);
    state = await settled(page);
    assert.ok(state.reads <= snapshots.length, `after key ${step} (${key}): more waits than the desktop run`);
    assertSameDots(await readDots(page), snapshots[state.reads - 1], `after key ${step} (${key})`);
  }
  assert.equal(state.ended, true, 'the program has not ended after the last key');
  assert.equal(state.exitCode, 0);
  assert.equal(state.reads, snapshots.length, 'a different number of waits than the desktop run');
  assert.match(await page.$eval('#status', (e) => e.textContent), new RegExp(`${program} has ended \\(exit code 0\\)`));
  await page.close();
}

describe('each key of the script shows the desktop snapshot of the same step', () => {
  for (const program of ['screendemo', 'modedemo']) {
    for (const [name, script] of Object.entries(scripts)) {
      it(`${program}, ${name}`, async () => {
        const snapshots = nativeSnapshots(path.join(nativeDemos, program), script.bytes);
        await followScript(`${site.url}/${program}.html`, script, snapshots, program);
      });
    }
  }
});

// calcplot's page takes its functions and window from the address; a + there is a plus.
describe('calcplot', () => {
  const window = '-6.3,6.3,1,-3.1,3.1,1';
  const runs = {
    'trace, zoom and the table': {
      query: `?f=sin(x)&f=x^2/4-1&window=${window}`, arguments: [`--window=${window}`, '--', 'sin(x)', 'x^2/4-1'],
      keys: ['ArrowRight', 'ArrowRight', 'ArrowUp', 'ArrowLeft', '+', '-', 'T', 'ArrowDown', 'T', 'Escape'],
      bytes: '\0M\0M\0H\0K+-T\0PT\x1b',
    },
    'a plus, a leading minus and the grid from the address, a function typed': {
      query: `?f=1/x+1&f=-x%2F2&grid=1&window=${window}`,
      arguments: [`--window=${window}`, '--grid', '--', '1/x+1', '-x/2'],
      keys: ['Y', 'ArrowDown', 'ArrowDown', 'Enter', '2', 'x', 'Enter', 'Y', 'ArrowRight', 'q'],
      bytes: 'Y\0P\0P\r2x\rY\0Mq',
    },
  };
  for (const [name, run] of Object.entries(runs)) {
    it(name, async () => {
      const snapshots = nativeSnapshots(nativeCalcplot, run.bytes, run.arguments);
      await followScript(`${site.url}/calcplot.html${run.query}`, run, snapshots, 'calcplot');
    });
  }

  it('a function it cannot read ends the start with its message and exit code 2', async () => {
    const { page, state } = await open(`${site.url}/calcplot.html?f=sin%20x`);
    assert.equal(state.ended, true);
    assert.equal(state.exitCode, 2);
    assert.equal(state.reads, 0);
    assert.match(await page.$eval('#messages', (e) => e.textContent), /^calcplot: Y1: .*"sin" needs its argument/);
    await page.close();
  });

  it('the index page links to it, and each of its examples starts', async () => {
    const index = await browser.newPage();
    await index.goto(`${site.url}/index.html`);
    const links = await index.$$eval('a[href^="calcplot.html"]', (all) => all.map((a) => a.getAttribute('href')));
    await index.close();
    assert.ok(links.length >= 2, `the index links calcplot ${links.length} times`);
    for (const link of links) {
      const { page, state } = await open(`${site.url}/${link}`);
      assert.equal(state.ended, false, `${link}: ${await page.$eval('#messages', (e) => e.textContent)}`);
      assert.equal(state.reads, 1, link);
      await page.close();
    }
  });
});

describe('scaling', () => {
  it('keeps the largest whole-number scale that fits, centred, through resizes', async () => {
    const snapshot = nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x')[0];
    const { page } = await open(`${site.url}/screendemo.html`);
    // CSS size and device pixel ratio; the canvas counts device pixels.
    for (const [width, height, ratio] of [[1400, 900, 1], [700, 450, 1], [1000, 430, 1], [330, 210, 1],
                                          [800, 600, 1.25], [641, 401, 2], [1400, 900, 1]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await page.waitForFunction((w, h) => {
        const canvas = document.getElementById('screen');
        return canvas.width === w && canvas.height === h;
      }, { timeout: 5000 }, Math.round(width * ratio), Math.round(height * ratio));
      const read = await readDots(page);
      const label = `${width} x ${height} at ${ratio}`;
      const wanted = Math.max(1, Math.min(Math.floor(read.width / 320), Math.floor(read.height / 200)));
      assert.equal(read.scale, wanted, `${label}: scale`);
      assert.equal(read.left, Math.floor((read.width - 320 * wanted) / 2), `${label}: not centred across`);
      assert.equal(read.top, Math.floor((read.height - 200 * wanted) / 2), `${label}: not centred down`);
      assertSameDots(read, snapshot, label);
    }
    await page.close();
  });

  it('?aspect=1 shows the 4:3 picture: 200 dot rows over 240 rows of the scale', async () => {
    const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x', ['--aspect']);
    const { page } = await open(`${site.url}/screendemo.html?aspect=1`, { width: 1000, height: 800,
                                                                           deviceScaleFactor: 1 });
    let read = await readDots(page);
    assert.equal(read.rows, 240);
    assert.equal(read.scale, 3);
    assertSameDots(read, snapshots[0], '4:3 at scale 3');
    await page.keyboard.press('x');
    await settled(page);
    read = await readDots(page);
    assertSameDots(read, snapshots[1], '4:3 after a key');
    await page.close();
  });
});

describe('screenshots', () => {
  async function downloads(page) {
    const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'calcscreen-download-'));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: directory });
    return {
      directory,
      async next(action) {
        const before = new Set(fs.readdirSync(directory));
        await action();
        for (let waited = 0; waited < 10000; waited += 50) {
          const fresh = fs.readdirSync(directory).filter((n) => !before.has(n) && n.endsWith('.png'));
          if (fresh.length > 0) return { name: fresh[0], bytes: fs.readFileSync(path.join(directory, fresh[0])) };
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        throw new Error('no download appeared');
      },
    };
  }

  // One download per page: chromium holds back a page's further automatic downloads.
  const ways = [
    ['PrintScreen', '', (page) => page.keyboard.press('PrintScreen')],
    ['Ctrl+F5', 'x', async (page) => {
      await page.keyboard.down('Control');
      await page.keyboard.press('F5');
      await page.keyboard.up('Control');
    }],
    ['the button', 'xa', (page) => page.click('#screenshot')],
  ];
  for (const [way, before, action] of ways) {
    it(`${way} downloads SaveScreenshot's PNG of the screen shown, and gives the program no key`, async () => {
      const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), before + 'z');
      const { page } = await open(`${site.url}/screendemo.html`);
      const files = await downloads(page);
      try {
        for (const key of before) {
          await page.keyboard.press(key);
          await settled(page);
        }
        const shot = await files.next(() => action(page));
        assert.match(shot.name, /^screendemo-\d{8}-\d{6}\.png$/);
        assert.ok(shot.bytes.equals(snapshots[before.length]), 'the download differs from the desktop PNG');
        const state = await page.evaluate(() => ({ ...calcscreenPage }));
        assert.equal(state.reads, before.length + 1, 'a screenshot key reached the program');
        assert.equal(state.waiting, true);
      } finally {
        fs.rmSync(files.directory, { recursive: true, force: true });
        await page.close();
      }
    });
  }

  it('the 4:3 download records the pixel aspect like the desktop', async () => {
    const snapshot = nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x', ['--aspect'])[0];
    const { page } = await open(`${site.url}/screendemo.html?aspect=1`);
    const files = await downloads(page);
    try {
      const shot = await files.next(() => page.click('#screenshot'));
      assert.ok(shot.bytes.equals(snapshot));
      assert.deepEqual(readIndexedPng(shot.bytes).phys, { x: 6, y: 5 }); // pixels per unit: 1.2 times as high
    } finally {
      fs.rmSync(files.directory, { recursive: true, force: true });
      await page.close();
    }
  });
});

describe('the page around the program', () => {
  it('stays idle while the program waits for a key', async (t) => {
    const { page } = await open(`${site.url}/modedemo.html`);
    await page.keyboard.press('x'); // the curve and a full text pass drawn, then a wait
    await settled(page);
    await new Promise((resolve) => setTimeout(resolve, 500)); // the frame after the key is painted
    const framesBefore = await page.evaluate(() => calcscreenPage.frames);
    const pid = browser.process().pid;
    const cpuBefore = treeCpuSeconds(pid);
    const seconds = 3;
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const used = treeCpuSeconds(pid) - cpuBefore;
    const framesAfter = await page.evaluate(() => calcscreenPage.frames);
    t.diagnostic(`browser processes used ${(used * 1000).toFixed(0)} ms of processor time in ${seconds} s ` +
                 `(${((used / seconds) * 100).toFixed(1)} % of one core) while the program waited`);
    assert.equal(framesAfter, framesBefore, 'the page drew frames while nothing changed');
    assert.ok(used / seconds < 0.1, `the browser used ${((used / seconds) * 100).toFixed(1)} % of a core`);
    await page.close();
  });

  it('Alt+Enter toggles fullscreen and is no key for the program', async () => {
    const { page } = await open(`${site.url}/screendemo.html`);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    const state = await page.evaluate(() => ({ ...calcscreenPage }));
    assert.equal(state.reads, 1);
    assert.equal(state.waiting, true);
    await page.close();
  });

  it('a program built without one of its fonts shows the start-up message and draws nothing', async () => {
    const { page, state } = await open(`${missingFontSite.url}/screendemo.html`);
    assert.equal(state.ended, true);
    assert.equal(state.exitCode, 1);
    assert.equal(state.reads, 0);
    const messages = (await page.$eval('#messages', (e) => e.textContent.trim())).split('\n');
    assert.equal(messages[0], 'File not found: matrix.fnt');
    assert.match(messages.slice(1).join('\n'), /packed in by calcscreen_web_page\(\)/);
    assert.match(await page.$eval('#status', (e) => e.textContent), /ended \(exit code 1\)/);
    const read = await readDots(page);
    assert.deepEqual(read.faults, []);
    assert.ok(read.dots.every((colour) => colour === 0), 'the canvas is not black');
    await page.close();
  });
});
