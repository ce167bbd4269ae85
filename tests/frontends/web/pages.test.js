// The demos' and calcplot's web pages in headless chromium: after every key of a script (typed, or tapped on
// the keypad) what a person sees of the canvas is, dot for dot, the snapshot the desktop build's headless run
// saves at the same step, at the largest whole scale that fits, centred, with nothing over it; a recording
// made in the page holds the same screens; the screenshot download is SaveScreenshot's PNG; a page waiting
// for a key stays idle; a page opened once opens again without its server; calcplot's page takes its
// functions from the address, and the index's examples start.
//
// CALCSCREEN_WEB_DIR: the folder of the pages; CALCSCREEN_MISSING_FONT_DIR: a screendemo page built
// without matrix.fnt; CALCSCREEN_NATIVE_DEMOS: the folder of the desktop build's screendemo and modedemo;
// CALCSCREEN_GIF_SNAPSHOTS: the desktop build's gif_snapshots (a recording against a run's snapshots);
// CALCSCREEN_NATIVE_CALCPLOT: the desktop build's calcplot.
'use strict';
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { launch, close, serve, settled, readShownDots } = require('./lib/browser');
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
const gifSnapshots = setting('CALCSCREEN_GIF_SNAPSHOTS');
const nativeCalcplot = setting('CALCSCREEN_NATIVE_CALCPLOT');

// Key presses in the page (the browser's key names, which are also the keypad's) and the same keys as the
// bytes a headless desktop run reads.
const scripts = {
  'characters and Enter': { keys: ['x', 'a', 'b', 'Enter', 'Enter', 'h', 'e', 'l', 'l', 'o', 'Enter'],
                            bytes: 'xab\n\nhello\n' },
  // F1 and Up are two keys each (0 and the scan code): a pass of their own each; Esc then Enter ends the
  // loop; Backspace inside the line.
  'keys without a character': { keys: ['x', 'F1', 'ArrowUp', 'Escape', 'Enter', 'h', 'Backspace', 'Enter'],
                                bytes: 'x\0;\0H\x1b\nh\b\n' },
};

const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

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

// The picture at the largest whole number of device pixels per dot that fits the canvas, centred.
function assertFitsCentred(read, label) {
  const wanted = Math.max(1, Math.min(Math.floor(read.width / 320), Math.floor(read.height / read.rows)));
  assert.equal(read.scale, wanted, `${label}: scale`);
  assert.equal(read.left, Math.floor((read.width - 320 * wanted) / 2), `${label}: not centred across`);
  assert.equal(read.top, Math.floor((read.height - read.rows * wanted) / 2), `${label}: not centred down`);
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

async function open(url, viewport = desktop, context = browser) {
  const page = await context.newPage();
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
  assertSameDots(await readShownDots(page), snapshots[0], 'on load');
  let state = first;
  for (const [step, key] of script.keys.entries()) {
    await page.keyboard.press(key);
    state = await settled(page);
    assert.ok(state.reads <= snapshots.length, `after key ${step} (${key}): more waits than the desktop run`);
    assertSameDots(await readShownDots(page), snapshots[state.reads - 1], `after key ${step} (${key})`);
  }
  assert.equal(state.ended, true, 'the program has not ended after the last key');
  assert.equal(state.exitCode, 0);
  assert.equal(state.reads, snapshots.length, 'a different number of waits than the desktop run');
  assert.match(await page.$eval('#status', (e) => e.textContent), new RegExp(`${program} has ended \\(exit code 0\\)`));
  await page.close();
}

// The page's boxes in CSS pixels, and whether it scrolls.
function layout(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const element = document.getElementById(id);
      if (element.hidden || element.offsetParent === null) return null;
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    return { canvas: box('screen'), hint: box('hint'), keypad: box('keypad'), bar: box('bar'),
             hintText: document.getElementById('hint').textContent.trim(),
             width: window.innerWidth, height: window.innerHeight,
             scrolls: document.documentElement.scrollHeight > window.innerHeight ||
                      document.documentElement.scrollWidth > window.innerWidth };
  });
}

// Downloads of a browser into a folder of their own.
async function downloads() {
  const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'calcscreen-download-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: directory });
  return {
    directory,
    // The file that appears after action, with the given extension.
    async next(extension, action) {
      const before = new Set(fs.readdirSync(directory));
      await action();
      // The download is whole once the browser has no partial file left and its size holds between looks.
      let seen = -1;
      for (let waited = 0; waited < 15000; waited += 50) {
        const names = fs.readdirSync(directory);
        const fresh = names.filter((n) => !before.has(n) && n.endsWith(extension));
        if (fresh.length > 0 && !names.some((n) => n.endsWith('.crdownload'))) {
          const file = path.join(directory, fresh[0]);
          const size = fs.statSync(file).size;
          if (size > 0 && size === seen) return { name: fresh[0], file, bytes: fs.readFileSync(file) };
          seen = size;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      throw new Error(`no ${extension} download appeared`);
    },
    remove() { fs.rmSync(directory, { recursive: true, force: true }); },
  };
}

describe('what a person sees after each key is the desktop snapshot of the same step', () => {
  const cases = [];
  for (const program of ['screendemo', 'modedemo']) {
    for (const name of Object.keys(scripts)) cases.push([program, name, '1280 x 800', desktop]);
  }
  cases.push(['screendemo', 'characters and Enter', '1024 x 768', { width: 1024, height: 768, deviceScaleFactor: 1 }]);
  cases.push(['screendemo', 'characters and Enter', '640 x 400', { width: 640, height: 400, deviceScaleFactor: 1 }]);
  cases.push(['screendemo', 'keys without a character', 'the phone', phone]);
  for (const [program, name, size, viewport] of cases) {
    it(`${program}, ${name}, typed at ${size}`, async () => {
      const script = scripts[name];
      const snapshots = nativeSnapshots(path.join(nativeDemos, program), script.bytes);
      const { page, state: first } = await open(`${site.url}/${program}.html`, viewport);
      assert.equal(first.reads, 1);
      let read = await readShownDots(page);
      assertFitsCentred(read, 'on load');
      assertSameDots(read, snapshots[0], 'on load');
      let state = first;
      for (const [step, key] of script.keys.entries()) {
        await page.keyboard.press(key);
        state = await settled(page);
        assert.ok(state.reads <= snapshots.length, `after key ${step} (${key}): more waits than the desktop run`);
        read = await readShownDots(page);
        assertSameDots(read, snapshots[state.reads - 1], `after key ${step} (${key})`);
      }
      assert.equal(state.ended, true, 'the program has not ended after the last key');
      assert.equal(state.exitCode, 0);
      assert.equal(state.reads, snapshots.length, 'a different number of waits than the desktop run');
      assertSameDots(await readShownDots(page), snapshots[snapshots.length - 1], 'after the end');
      assert.match(await page.$eval('#status', (e) => e.textContent), new RegExp(`${program} has ended \\(exit code 0\\)`));
      // The hint line under the picture, in the window.
      const boxes = await layout(page);
      assert.ok(boxes.hintText.length > 0, 'no hint line');
      assert.ok(boxes.hint.top >= boxes.canvas.bottom && boxes.hint.bottom <= boxes.height,
                `the hint line is not under the picture in the window: ${JSON.stringify(boxes)}`);
      assert.equal(boxes.scrolls, false, 'the page scrolls');
      await page.close();
    });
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
    for (const [width, height, ratio] of [[1400, 900, 1], [700, 450, 1], [1000, 430, 1], [800, 600, 1.25],
                                          [641, 401, 2], [700, 450, 1.5], [1280, 800, 1]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      // The canvas follows the window, a few device pixels inside it.
      await page.waitForFunction((w) => Math.abs(document.getElementById('screen').width - w) < 64,
                                 { timeout: 5000 }, Math.round(width * ratio));
      const label = `${width} x ${height} at ${ratio}`;
      const read = await readShownDots(page);
      assertFitsCentred(read, label);
      assertSameDots(read, snapshot, label);
    }
    await page.close();
  });

  it('?aspect=1 shows the 4:3 picture: 200 dot rows over 240 rows of the scale', async () => {
    const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x', ['--aspect']);
    const { page } = await open(`${site.url}/screendemo.html?aspect=1`, { width: 1000, height: 800,
                                                                           deviceScaleFactor: 1 });
    let read = await readShownDots(page);
    assert.equal(read.rows, 240);
    assert.equal(read.scale, 3);
    assertSameDots(read, snapshots[0], '4:3 at scale 3');
    await page.keyboard.press('x');
    await settled(page);
    read = await readShownDots(page);
    assertSameDots(read, snapshots[1], '4:3 after a key');
    await page.close();
  });
});

describe('the keypad', () => {
  it('shows on a phone with the picture above it, both in the window, the picture as large as fits', async () => {
    const { page } = await open(`${site.url}/screendemo.html`, phone);
    const boxes = await layout(page);
    assert.ok(boxes.keypad, 'no keypad on a phone');
    assert.ok(boxes.keypad.top >= boxes.canvas.bottom, 'the keypad is not below the picture');
    assert.ok(boxes.keypad.bottom <= boxes.height && boxes.keypad.right <= boxes.width, 'the keypad leaves the window');
    assert.equal(boxes.scrolls, false, 'the page scrolls');
    const read = await readShownDots(page);
    assertFitsCentred(read, 'the phone');
    assert.equal(read.scale, 3, 'the picture is not as wide as the phone allows');
    // Every key is a button with a label and its codes; Shift gives one capital letter.
    const keys = await page.$$eval('#keypad button', (buttons) => buttons.map((b) => [b.dataset.name, b.textContent, b.dataset.key]));
    for (const [name, label, codes] of keys) {
      assert.ok(label.length > 0, `the key ${name} has no label`);
      if (name !== 'Shift') assert.match(codes ?? '', /^\d+(,\d+)?$/, `the key ${name} has no codes`);
    }
    const codesOfA = () => page.$eval('#keypad button[data-name="a"]', (b) => [b.textContent, b.dataset.key]);
    await page.tap('#keypad button[data-name="Shift"]');
    assert.deepEqual(await codesOfA(), ['A', '65']);
    await page.tap('#keypad button[data-name="a"]');
    assert.deepEqual(await codesOfA(), ['a', '97']);
    await page.close();
  });

  for (const [name, script] of Object.entries(scripts)) {
    it(`taps drive screendemo through "${name}", the picture exact after every tap`, async () => {
      const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), script.bytes);
      const { page } = await open(`${site.url}/screendemo.html`, phone);
      const sent = [];
      let state;
      for (const [step, key] of script.keys.entries()) {
        const button = `#keypad button[data-name="${key}"]`;
        sent.push(...(await page.$eval(button, (b) => b.dataset.key)).split(',').map(Number));
        await page.tap(button);
        state = await settled(page);
        assertSameDots(await readShownDots(page), snapshots[state.reads - 1], `after tap ${step} (${key})`);
      }
      const typed = [...Buffer.from(script.bytes, 'latin1')].map((byte) => (byte === 10 ? 13 : byte)); // a line feed is Enter
      assert.deepEqual(sent, typed, 'the keys\' codes are not what the desktop run reads');
      assert.equal(state.ended, true);
      assert.equal(state.exitCode, 0);
      assert.equal(state.reads, snapshots.length);
      await page.close();
    });
  }

  it('the Keys button shows it on a wide window, beside or below the picture, and hides it again', async () => {
    const { page } = await open(`${site.url}/screendemo.html`, { width: 1024, height: 768, deviceScaleFactor: 1 });
    assert.equal((await layout(page)).keypad, null, 'a keypad on a wide window without touch');
    await page.click('#keypad-toggle');
    const boxes = await layout(page);
    assert.ok(boxes.keypad, 'the button shows no keypad');
    const apart = boxes.keypad.top >= boxes.canvas.bottom || boxes.keypad.left >= boxes.canvas.right;
    assert.ok(apart && !boxes.scrolls, `the keypad overlaps the picture or leaves the window: ${JSON.stringify(boxes)}`);
    assertFitsCentred(await readShownDots(page), 'with the keypad');
    await page.click('#keypad-toggle');
    assert.equal((await layout(page)).keypad, null, 'the button does not hide the keypad');
    await page.close();
  });
});

describe('recording in the page', () => {
  // The snapshots of a native run from first to last, repeats of the same screen once (a recording of the
  // screens shown has a frame for each change), written to a folder as gif_snapshots reads them.
  function screensShown(snapshots, first, last) {
    const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'calcscreen-screens-'));
    let count = 0;
    for (let k = first; k <= last; k++) {
      if (k > first && snapshots[k].equals(snapshots[k - 1])) continue;
      fs.writeFileSync(path.join(directory, String(count++).padStart(3, '0') + '.png'), snapshots[k]);
    }
    return directory;
  }
  function assertFramesAre(gif, screens) {
    const check = spawnSync(gifSnapshots, [gif, screens], { encoding: 'utf8' });
    assert.equal(check.status, 0, `the recording is not the desktop's screens: ${check.stderr}`);
  }
  // A pause between keys, so that each screen is shown longer than the 2/100 s a frame needs.
  const pause = () => new Promise((resolve) => setTimeout(resolve, 60));

  it('Record before the first key: the download at the end of the run holds its screens in order', async () => {
    const script = scripts['characters and Enter'];
    const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), script.bytes);
    const files = await downloads();
    const { page } = await open(`${site.url}/screendemo.html`);
    const screens = screensShown(snapshots, 0, snapshots.length - 1);
    try {
      await page.click('#record');
      assert.equal(await page.$eval('#record', (b) => b.textContent), 'Stop');
      const gif = await files.next('.gif', async () => {
        for (const key of script.keys) {
          await pause();
          await page.keyboard.press(key);
          await settled(page);
        }
      });
      assert.match(gif.name, /^screendemo-\d{8}-\d{6}\.gif$/);
      assertFramesAre(gif.file, screens);
      assert.equal(await page.$eval('#record', (b) => b.textContent), 'Record');
    } finally {
      files.remove();
      fs.rmSync(screens, { recursive: true, force: true });
      await page.close();
    }
  });

  it('Alt+R starts and the Stop button ends a recording of the screens between, and neither is a key', async () => {
    const script = scripts['characters and Enter'];
    const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), script.bytes);
    const files = await downloads();
    const { page } = await open(`${site.url}/screendemo.html`);
    const screens = screensShown(snapshots, 1, 4);
    try {
      await page.keyboard.press('x');
      await settled(page);
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyR');
      await page.keyboard.up('Alt');
      assert.equal(await page.$eval('#record', (b) => b.textContent), 'Stop');
      for (const key of ['a', 'b', 'Enter']) {
        await pause();
        await page.keyboard.press(key);
        await settled(page);
      }
      await pause();
      const gif = await files.next('.gif', () => page.click('#record'));
      assertFramesAre(gif.file, screens);
      const state = await page.evaluate(() => ({ ...calcscreenPage }));
      assert.equal(state.reads, 5, 'a recording key reached the program');
      assert.equal(state.waiting, true);
      assert.equal(state.recording, false);
    } finally {
      files.remove();
      fs.rmSync(screens, { recursive: true, force: true });
      await page.close();
    }
  });
});

describe('screenshots', () => {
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
      const files = await downloads();
      try {
        for (const key of before) {
          await page.keyboard.press(key);
          await settled(page);
        }
        const shot = await files.next('.png', () => action(page));
        assert.match(shot.name, /^screendemo-\d{8}-\d{6}\.png$/);
        assert.ok(shot.bytes.equals(snapshots[before.length]), 'the download differs from the desktop PNG');
        const state = await page.evaluate(() => ({ ...calcscreenPage }));
        assert.equal(state.reads, before.length + 1, 'a screenshot key reached the program');
        assert.equal(state.waiting, true);
      } finally {
        files.remove();
        await page.close();
      }
    });
  }

  it('the 4:3 download records the pixel aspect like the desktop', async () => {
    const snapshot = nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x', ['--aspect'])[0];
    const { page } = await open(`${site.url}/screendemo.html?aspect=1`);
    const files = await downloads();
    try {
      const shot = await files.next('.png', () => page.click('#screenshot'));
      assert.ok(shot.bytes.equals(snapshot));
      assert.deepEqual(readIndexedPng(shot.bytes).phys, { x: 6, y: 5 }); // pixels per unit: 1.2 times as high
    } finally {
      files.remove();
      await page.close();
    }
  });
});

describe('offline', () => {
  it('a page opened once can be added to a home screen and runs again with its server gone', async () => {
    const script = scripts['keys without a character'];
    const snapshots = nativeSnapshots(path.join(nativeDemos, 'screendemo'), script.bytes);
    const own = await serve(webDir); // an origin of its own, whose worker no other test meets
    const url = `${own.url}/screendemo.html`;
    try {
      const { page: first } = await open(url);
      await first.waitForFunction(() => calcscreenPage.offline, { timeout: 15000 });
      const session = await first.createCDPSession();
      assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                       'the page cannot be added to a home screen');
      await first.close();
      own.close();
      const { page, state } = await open(url);
      assert.equal(state.reads, 1);
      assertSameDots(await readShownDots(page), snapshots[0], 'offline, on load');
      for (const key of script.keys) {
        await page.keyboard.press(key);
        await settled(page);
      }
      const last = await page.evaluate(() => ({ ...calcscreenPage }));
      assert.equal(last.exitCode, 0);
      assert.equal(last.reads, snapshots.length);
      assertSameDots(await readShownDots(page), snapshots[snapshots.length - 1], 'offline, at the end');
      await page.close();
    } finally {
      own.close();
    }
  });
});

describe('the page around the program', () => {
  it('stays idle while the program waits for a key', async (t) => {
    const { page } = await open(`${site.url}/modedemo.html`);
    await page.keyboard.press('x'); // the curve and a full text pass drawn, then a wait
    await settled(page);
    await page.waitForFunction(() => calcscreenPage.offline, { timeout: 15000 }); // the files kept for offline use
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
    const read = await readShownDots(page);
    assert.deepEqual(read.faults, []);
    assert.ok(read.dots.every((colour) => colour === 0), 'the canvas is not black');
    await page.close();
  });
});
