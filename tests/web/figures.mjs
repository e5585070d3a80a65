// Measures the browser build in chromium on a phone-sized touch screen and prints the
// figures as JSON: cold load to the first drawn title frame, what the page downloads
// (gzip-compressed), script time of frames during a drag on a 15 x 15 board, frames
// drawn on an unchanged screen, and board generation in the page.
//   node tests/web/figures.mjs [SITE]    (a build made with scripts/web --test-hooks)
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, '../../build-web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
};
const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { frames: s.length, median: +at(0.5).toFixed(3), p95: +at(0.95).toFixed(3), max: +s[s.length - 1].toFixed(3) };
};

// Cross-origin isolated, so performance.now (the page's steady clock) has 5 us steps, not 100.
const { server, url } = await serve(site, 0, { isolated: true });
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const figures = {};
try {
  // Cold load: a fresh profile, nothing cached, no service worker yet.
  const loads = [];
  const downloads = {};
  for (let i = 0; i < 3; i++) {
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.emulate(phone);
    if (i === 0) {
      page.on('response', async (r) => {
        try {
          const body = await r.buffer();
          downloads[new URL(r.url()).pathname] = { bytes: body.length, gzip: gzipSync(body, { level: 9 }).length };
        } catch {}
      });
    }
    await page.goto(url);
    await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0', { timeout: 30000 });
    loads.push(await page.evaluate(() => window.wordsearch.firstDrawnAt()));
    if (i === 0) await page.evaluate(() => navigator.serviceWorker.ready);
    await ctx.close();
  }
  figures.coldLoadMs = loads.map((x) => Math.round(x));
  const files = Object.entries(downloads).sort((a, b) => b[1].gzip - a[1].gzip);
  figures.download = {
    totalBytes: files.reduce((n, [, f]) => n + f.bytes, 0),
    totalGzip: files.reduce((n, [, f]) => n + f.gzip, 0),
    files: Object.fromEntries(files),
  };

  // A 15 x 15 board: the Hard difficulty of the Normal mode.
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate(phone);
  await page.goto(url);
  await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0');
  const tap = async (suffix) => {
    let at = null;
    for (let i = 0; i < 100 && !(at = await page.evaluate((s) => window.wordsearch.find(s), suffix)); i++) await sleep(100);
    if (!at) throw new Error(`nothing at ${suffix}`);
    await page.touchscreen.tap(at.x, at.y);
    await sleep(700);
  };
  const back = async () => {
    await page.keyboard.press('Escape');
    await sleep(1200);
  };
  await tap('title/play');
  await tap('newcomer/content/panel/collect');
  await tap('pickchar/list/content/Mia');
  await sleep(1500);
  await back();
  await back();
  await tap('mode/modes/Normal');
  await tap('modedetail/difficulties/Hard');
  await tap('modedetail/categories/content/Animals');
  await sleep(5000);
  const state = await page.evaluate(() => window.wordsearch.dumpState());
  const board = await page.evaluate(() => window.wordsearch.dumpBoard());
  figures.dragBoard = `${board.rowSize ?? '?'}x${board.columnSize ?? '?'} on screen ${state.screen}`;
  const a = await page.evaluate(() => window.wordsearch.cell(0, 0));
  const b = await page.evaluate(() => window.wordsearch.cell(14, 14));
  const phases0 = await page.evaluate(() => window.wordsearch.dumpState());
  await page.evaluate(() => {
    performance.clearMeasures('ws-frame');
    Module.profileFrames = true;
    window.wordsearch.resetFrameTimes();
  });
  await page.touchscreen.touchStart(a.x, a.y);
  const start = Date.now();
  for (let i = 1; Date.now() - start < 3000; i++) {
    const t = (i % 60) / 60;
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * (i % 120 < 60 ? t : 0));
    await sleep(8);
  }
  const times = await page.evaluate(() => performance.getEntriesByName('ws-frame').map((e) => e.duration));
  await page.touchscreen.touchEnd();
  figures.dragFrameScriptMs = stats(times);
  const phases1 = await page.evaluate(() => window.wordsearch.dumpState());
  const n = phases1.phaseFrames - phases0.phaseFrames;
  figures.dragFramePartsMeanMs = Object.fromEntries(['step', 'record', 'draw'].map((k, i) =>
    [k, +((phases1.phaseMs[i] - phases0.phaseMs[i]) / n).toFixed(3)]));

  // An idle screen: frames drawn and skipped over two seconds with no input. Back from
  // the board leads to the category list, then the mode list, then the title.
  await back();
  await back();
  await back();
  await tap('title/settings');
  await sleep(1500);
  const before = await page.evaluate(() => window.wordsearch.dumpState());
  await sleep(2000);
  const afterIdle = await page.evaluate(() => window.wordsearch.dumpState());
  figures.idle = {
    screen: afterIdle.screen,
    drawn: afterIdle.framesDrawn - before.framesDrawn,
    skipped: afterIdle.framesSkipped - before.framesSkipped,
  };

  // Board generation in the page, as `wordsearch-cli bench` with the same arguments.
  figures.crossOriginIsolated = await page.evaluate(() => self.crossOriginIsolated);
  figures.benchPage = await page.evaluate(() => window.wordsearch.bench(15, 15, 16, 5, 10, 2000));
  await ctx.close();
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures, null, 2));
