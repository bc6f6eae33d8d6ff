// Plays the web build in the system's headless Chromium (puppeteer-core over
// the DevTools protocol; no browser is downloaded). Serves build-web/page on
// a local port of 127.0.0.1 and checks, in a real page:
//  - the first frame is drawn (and how long it took from navigation);
//  - a click on a seated visitor and then on a free table earns coins, seen
//    in the game's state and in the screenshot's balance counter;
//  - the save reaches IndexedDB when the tab goes out of sight, and a reload
//    starts with the same balance;
//  - a reload with the network cut still reaches the first frame (service
//    worker);
//  - on a phone-sized touch screen taps play as clicks do, with no page
//    scroll or zoom on a double tap.
// Prints the page's transfer size (gzip, as a web server sends it) and the
// start times. Exits 0 when every check passed.
//
//   node web/test/browser-test.mjs [PAGE_DIR]     (default build-web/page)

import { createServer } from 'node:http';
import { readFile, readdir, mkdtemp, rm, writeFile, mkdir } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.argv[2] || path.join(here, '../../build-web/page'));
const outDir = process.env.SPA_WEB_TEST_OUT || path.join(pageDir, '..', 'browser-test');
const chromium = process.env.SPA_CHROMIUM || '/usr/bin/chromium';

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++; else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// Only files directly in the page folder are served: a request naming
// anything else (../, a sub-folder) is a 404.
async function startServer() {
  const files = new Set(await readdir(pageDir));
  const server = createServer(async (req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\//, '');
    if (name === '') name = 'index.html';
    if (!files.has(name) || name.includes('/')) { res.writeHead(404); res.end(); return; }
    const body = await readFile(path.join(pageDir, name));
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

async function transferSize() {
  let total = 0;
  const parts = [];
  for (const name of ['spa.wasm', 'spa.js', 'spa.data', 'index.html']) {
    const raw = await readFile(path.join(pageDir, name));
    const zipped = gzipSync(raw, { level: 9 }).length;
    total += zipped;
    parts.push(`${name} ${(raw.length / 1e6).toFixed(2)} MB -> ${(zipped / 1e6).toFixed(2)} MB`);
  }
  return { total, parts };
}

const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('spa_web_state', 'string', [], [])));
// Where to click for a thing, in page CSS pixels; null while there is none.
const pointOf = (page, what) => page.evaluate((w) => {
  const text = Module.ccall('spa_web_point', 'string', ['string'], [w]);
  if (!text) return null;
  const [x, y] = text.split(',').map(Number);
  const box = Module.canvas.getBoundingClientRect();
  return { x: box.left + x, y: box.top + y };
}, what);

async function waitFor(page, fn, timeoutMs, what) {
  const start = Date.now();
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function firstFrame(page, url, timeoutMs = 20000) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.spaFirstFrameMs !== undefined,
                             { timeout: timeoutMs, polling: 50 });
  return page.evaluate(() => Module.spaFirstFrameMs);
}

// The balance counter's part of a screenshot (the panel at the top centre
// of the 1080 x 1920 canvas, fitted into the page), to compare two.
async function counterPixels(page, file) {
  const clip = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    const scale = Math.min(box.width / 1080, box.height / 1920);
    const left = box.left + (box.width - 1080 * scale) / 2;
    const top = box.top + (box.height - 1920 * scale) / 2;
    return { x: left + 310 * scale, y: top + 40 * scale, width: 460 * scale, height: 110 * scale };
  });
  await page.screenshot({ path: file });
  return page.screenshot({ clip, encoding: 'binary', type: 'png' });
}

// A tap goes in with a frame; the next tap waits until the game has seen it.
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

async function playOneVisitor(page, tap, label, beforeTaps = async () => {}) {
  // The title card holds taps for its first second; Play is pressed until
  // the lobby has gone.
  await waitFor(page, async () => {
    const play = await pointOf(page, 'Play');
    if (!play) return true;
    await tap(play);
    await new Promise((r) => setTimeout(r, 300));
    return false;
  }, 10000, 'the lobby to close on Play');
  const visitor = await waitFor(page, () => pointOf(page, 'visitor'), 60000, 'a seated visitor and a free table');
  const table = await pointOf(page, 'table');
  const before = (await state(page)).balance;
  await beforeTaps();
  await tap(visitor);
  await frames(page, 5);
  await tap(table);
  const after = await waitFor(page, async () => { const s = await state(page); return s.balance > before && s; },
                              30000, `the balance to go up (${label})`).catch((e) => ({ error: e.message }));
  check(after.balance > before, `${label}: visitor then table earns coins`,
        after.error || `balance ${before} -> ${after.balance}`);
  return after.balance;
}

async function main() {
  const size = await transferSize();
  const server = await startServer();
  const base = `http://127.0.0.1:${server.address().port}`;
  await mkdir(outDir, { recursive: true });
  const profile = await mkdtemp(path.join(tmpdir(), 'spa-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--no-first-run', '--disable-background-networking', '--autoplay-policy=user-gesture-required'],
  });
  const starts = [];
  try {
    const page = await browser.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
    await page.setViewport({ width: 540, height: 960 });

    // 1. First frame.
    const url = `${base}/index.html?seed=7`;
    let ms = await firstFrame(page, url).catch((e) => { console.log(logs.join('\n')); throw e; });
    starts.push(ms);
    check(true, 'first frame drawn', `${ms.toFixed(0)} ms after navigation`);
    await frames(page, 30);
    await page.screenshot({ path: path.join(outDir, '1-first-frame.png') });

    // 2. Click a visitor, then a table; the balance goes up on screen too.
    // Browsers let sound start only from a user's gesture (Emscripten's
    // OpenAL resumes its context on the first one). Headless Chromium lets
    // audio run from the start, so only "plays after the first tap" is seen.
    const audioState = () => page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx
      ? AL.currentCtx.audioCtx.state : 'no OpenAL context'));
    const audioBefore = await audioState();
    let counterBefore = null;
    const balance = await playOneVisitor(page, (p) => page.mouse.click(p.x, p.y), 'mouse', async () => {
      counterBefore = await counterPixels(page, path.join(outDir, '2-before.png'));
    });
    const audioAfter = await audioState();
    check(audioAfter === 'running', 'the sound plays after the first tap',
          `${audioBefore} -> ${audioAfter}`);
    await frames(page, 90);  // the counter counts up
    const counterAfter = await counterPixels(page, path.join(outDir, '3-after.png'));
    check(!counterBefore.equals(counterAfter), 'the balance counter on screen changed');

    // 3. Out of sight: the pause notice saves, and the save reaches IndexedDB.
    const stored = await page.evaluate(() => Module.spaSavesStored || 0);
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await waitFor(page, () => page.evaluate(() => document.visibilityState === 'hidden'), 5000,
                                 'the page to be hidden').catch(() => false);
    check(hidden, 'the page is hidden behind another tab');
    const saved = await waitFor(page, () => page.evaluate((n) => (Module.spaSavesStored || 0) > n, stored), 10000,
                                'the save in IndexedDB').catch(() => false);
    check(saved, 'the save went to IndexedDB when the tab was hidden');
    await other.close();
    await page.bringToFront();

    // 4. A reload starts with the saved balance.
    ms = await firstFrame(page, url);
    starts.push(ms);
    const reloaded = (await state(page)).balance;
    check(reloaded === balance, 'after a reload the balance is the saved one', `${balance} -> ${reloaded}`);

    // 5. Offline: the service worker serves the page.
    const controlled = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
        const look = () => (navigator.serviceWorker.controller ? resolve(true) : setTimeout(look, 100));
        look();
      })),
      new Promise((resolve) => setTimeout(() => resolve(false), 10000))]));
    check(controlled, 'a service worker controls the page');
    await page.setOfflineMode(true);
    const offlineMs = await firstFrame(page, url).catch(() => null);
    check(offlineMs !== null, 'with the network cut a reload reaches the first frame',
          offlineMs !== null ? `${offlineMs.toFixed(0)} ms` : 'no frame');
    if (offlineMs !== null) await page.screenshot({ path: path.join(outDir, '4-offline.png') });
    await page.setOfflineMode(false);
    await page.close();

    // 6. Touch on a phone-sized screen, in a fresh profile's context.
    const context = await browser.createBrowserContext();
    const phone = await context.newPage();
    await phone.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                          userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
                                   + 'Chrome/120.0 Mobile Safari/537.36' });
    ms = await firstFrame(phone, url);
    await frames(phone, 30);
    await playOneVisitor(phone, (p) => phone.touchscreen.tap(p.x, p.y), 'touch');
    const mid = { x: 195, y: 600 };
    await phone.touchscreen.tap(mid.x, mid.y);
    await phone.touchscreen.tap(mid.x, mid.y);
    await frames(phone, 20);
    const view = await phone.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY }));
    check(view.scale === 1 && view.x === 0 && view.y === 0, 'a double tap neither zooms nor scrolls the page',
          `scale ${view.scale}, scroll ${view.x},${view.y}`);
    await phone.screenshot({ path: path.join(outDir, '5-phone.png') });
    await context.close();

    // 7. A first start follows the browser: its language and its wish for less motion.
    const german = await browser.createBrowserContext();
    const reader = await german.newPage();
    await reader.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'de-DE' });
    });
    await reader.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await firstFrame(reader, url);
    const first = await state(reader);
    check(first.language === 'de', 'a browser in German starts the game in German', `language ${first.language}`);
    check(first.reducedMotion === true, 'a browser that asks for less motion starts with reduced motion');
    await frames(reader, 120);  // past the title card, into the lobby
    await reader.screenshot({ path: path.join(outDir, '6-german.png') });
    await german.close();
  } finally {
    await browser.close();
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
  console.log(`transfer size (gzip -9): ${(size.total / 1e6).toFixed(2)} MB; ${size.parts.join('; ')}`);
  console.log(`navigation to first frame: ${starts.map((m) => `${m.toFixed(0)} ms`).join(', ')}`);
  await writeFile(path.join(outDir, 'measurements.txt'),
                  `transfer_bytes_gzip ${size.total}\nfirst_frame_ms ${starts.map((m) => m.toFixed(0)).join(' ')}\n`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => { console.log(`FAIL ${e.message}`); console.log(`${passes} passed, ${failures + 1} failed`); process.exit(1); });
