// The static site from scripts/build-site.sh served under a sub-path (/some/prefix/), as a user may put it
// on any server: every request stays under that path, and a demo page draws the desktop's first snapshot.
// CALCSCREEN_SITE_DIR: the site's folder; CALCSCREEN_NATIVE_DEMOS: the native build's demos.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, it } = require('node:test');
const { launch, close, serve, settled, readShownDots } = require('./lib/browser');
const { nativeSnapshots, readIndexedPng } = require('./lib/native');
const { pixelColours } = require('./lib/png');

const siteDir = path.resolve(process.env.CALCSCREEN_SITE_DIR || '');
const nativeDemos = path.resolve(process.env.CALCSCREEN_NATIVE_DEMOS || '');
const prefix = '/some/prefix/';

let browser;
let server;
let root;
before(async () => {
  assert.ok(process.env.CALCSCREEN_SITE_DIR && fs.existsSync(path.join(siteDir, 'index.html')),
            'CALCSCREEN_SITE_DIR names no site folder');
  // A served folder whose some/prefix is the site: the server knows nothing of the site's place.
  root = fs.mkdtempSync(path.join(path.dirname(siteDir), 'site-root-'));
  fs.mkdirSync(path.join(root, 'some'));
  fs.symlinkSync(siteDir, path.join(root, 'some', 'prefix'));
  browser = await launch();
  server = await serve(root);
});
after(async () => {
  server?.close();
  if (browser) await close(browser);
  if (root) fs.rmSync(root, { recursive: true, force: true });
});

it('the site runs from a sub-path, asking nothing outside it', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const outside = [];
  const missing = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.protocol.startsWith('http') && !url.pathname.startsWith(prefix)) outside.push(url.pathname);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) missing.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(`${server.url}${prefix}index.html`);
  const links = await page.$$eval('a[href]', (anchors) => anchors.map((a) => a.href));
  assert.ok(links.length > 0, 'the index links no page');
  for (const link of links) {
    assert.ok(new URL(link).pathname.startsWith(prefix), `the index links ${link}, outside the site`);
  }
  await page.goto(`${server.url}${prefix}screendemo.html`);
  await settled(page);
  const manifest = await page.$eval('link[rel="manifest"]', (link) => link.href);
  assert.ok(new URL(manifest).pathname.startsWith(prefix), `the manifest ${manifest} is outside the site`);
  const read = await readShownDots(page);
  assert.deepEqual(read.faults, [], 'device pixels differ from their dot');
  const want = pixelColours(readIndexedPng(nativeSnapshots(path.join(nativeDemos, 'screendemo'), 'x')[0]));
  assert.deepEqual(read.dots, want, 'the page under the sub-path draws other dots than the desktop');
  assert.deepEqual(outside, [], 'requests outside the site');
  assert.deepEqual(missing, [], 'requests that failed');
  await page.close();
});
