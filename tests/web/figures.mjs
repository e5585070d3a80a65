// Measures the browser build in chromium on a phone-sized touch screen (390 x 844 at
// DPR 3, touch) and prints the figures as JSON: the start (first drawn title frame) of a
// fresh profile with the CPU slowed 1x, 4x and 6x (DevTools' CPU throttling), and on a
// slow 4G line with the compressed files; the long tasks of a 4x start; frames a second
// and long tasks during a drag on a 15 x 15 board at 4x and 6x, on a canvas the browser
// draws without a GPU; what the page downloads; board generation in the page; and the
// start of a returning player (the same profile again, its pictures kept) at 1x and 4x.
//   node tests/web/figures.mjs [SITE] [--only start|returning|drag]
// (a build made with scripts/web --test-hooks)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : '';
const site = args[0] || path.join(here, '../../build-web/site');
const wanted = (part) => !only || only === part;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
};
// 9 Mbit/s down, 150 ms round trip.
const slow4g = { offline: false, latency: 150, downloadThroughput: (9e6 / 8) | 0, uploadThroughput: (3e6 / 8) | 0 };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Every long task (over 50 ms) of the page, from its start.
const watchLongTasks = () => {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  }).observe({ type: 'longtask', buffered: true });
};

const { server, url } = await serve(site, 0, { isolated: true });
const root = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
// Software drawing of the page and its canvas, as a browser without a usable GPU does.
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: [...root, '--disable-gpu', '--disable-accelerated-2d-canvas'],
});

async function openPage({ rate = 1, network = null } = {}) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(watchLongTasks);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  return { ctx, page, cdp };
}

// A fresh profile's start: ms from navigation to the first drawn frame, and the long tasks.
async function start(options, downloads) {
  const { ctx, page } = await openPage(options);
  if (downloads) {
    page.on('response', async (r) => {
      try {
        const body = await r.buffer();
        const sent = Number(r.headers()['content-length'] || 0);
        downloads[new URL(r.url()).pathname] = { bytes: body.length, sent, encoding: r.headers()['content-encoding'] || '' };
      } catch {}
    });
  }
  await page.goto(url);
  await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0', { timeout: 60000 });
  const at = await page.evaluate(() => window.wordsearch.firstDrawnAt());
  const longTasks = await page.evaluate(() => window.longTasks);
  const s = await page.evaluate(() => window.wordsearch.dumpState());
  await ctx.close();
  // Script time of loading the content, building the game and the frames up to the first
  // drawn one (of which painting the pictures it shows; framesHeld waited for pictures).
  const [contentMs, gameMs, firstFrameMs] = s.startMs.map(Math.round);
  return { ms: Math.round(at), contentMs, gameMs, firstFrameMs, paintMs: Math.round(s.paintMs), framesHeld: s.framesHeld,
           longTasks };
}

async function starts(options, runs = 3) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await start(options));
  const m = (k) => median(all.map((s) => s[k]));
  return {
    ms: all.map((s) => s.ms),
    medianMs: m('ms'),
    medianParts: { contentMs: m('contentMs'), gameMs: m('gameMs'), firstFrameMs: m('firstFrameMs'), paintMs: m('paintMs') },
    longTasks: all[0].longTasks,
    longestTaskMs: all.map((s) => Math.max(0, ...s.longTasks.map((t) => t[1]))),
  };
}

// A returning player's start: a first visit in the profile, then reloads of it (the
// files and the painted pictures kept from the visit before), each with the CPU slowed
// by rate: ms to the first drawn frame of each reload, and what it had to paint.
async function returning(rate, reloads = 3) {
  const { ctx, page, cdp } = await openPage();
  await page.goto(url);
  await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0', { timeout: 60000 });
  await sleep(2500);  // the pictures are kept a moment after they were painted
  const all = [];
  for (let i = 0; i < reloads; i++) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.reload();
    await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0', { timeout: 60000 });
    const at = await page.evaluate(() => window.wordsearch.firstDrawnAt());
    const s = await page.evaluate(() => window.wordsearch.dumpState());
    const longTasks = await page.evaluate(() => window.longTasks);
    all.push({ ms: Math.round(at), painted: s.pictures, kept: s.keptPictures, paintMs: Math.round(s.paintMs),
               startMs: s.startMs.map(Math.round), longestTaskMs: Math.max(0, ...longTasks.map((t) => t[1])) });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await sleep(2500);
  }
  await ctx.close();
  return { ms: all.map((s) => s.ms), medianMs: median(all.map((s) => s.ms)), visits: all };
}

// Frames a second and long tasks while a finger drags over a 15 x 15 board (the Hard
// difficulty of the Normal mode) for three seconds with the CPU slowed by rate.
async function drag(rates) {
  const { ctx, page, cdp } = await openPage();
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
  const board = await page.evaluate(() => window.wordsearch.dumpBoard());
  const out = { board: `${board.rowSize}x${board.columnSize}` };
  const a = await page.evaluate(() => window.wordsearch.cell(0, 0));
  const b = await page.evaluate(() => window.wordsearch.cell(14, 14));
  const backingStore = () => page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  out.backingStoreBefore = await backingStore();
  for (const rate of rates) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await sleep(500);
    const before = await page.evaluate(() => {
      window.dragFrames = 0;
      window.counting = true;
      const count = () => {
        if (!window.counting) return;
        window.dragFrames++;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
      return { now: performance.now(), state: window.wordsearch.dumpState() };
    });
    await page.touchscreen.touchStart(a.x, a.y);
    const t0 = Date.now();
    for (let i = 1; Date.now() - t0 < 3000; i++) {
      const t = (i % 60) / 60;
      await page.touchscreen.touchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * (i % 120 < 60 ? t : 0));
      await sleep(8);
    }
    const after = await page.evaluate((since) => {
      window.counting = false;
      const s = window.wordsearch.dumpState();
      return {
        ms: performance.now() - since,
        frames: window.dragFrames,
        state: s,
        long: window.longTasks.filter((t) => t[0] >= since).map((t) => t[1]),
      };
    }, before.now);
    await page.touchscreen.touchEnd();
    await sleep(500);
    const n = after.state.phaseFrames - before.state.phaseFrames;
    out[`${rate}x`] = {
      framesPerSecond: +((after.frames * 1000) / after.ms).toFixed(1),
      backingStoreAfter: await backingStore(),
      scriptMsPerFrame: Object.fromEntries(['step', 'record', 'draw'].map((k, i) =>
        [k, +((after.state.phaseMs[i] - before.state.phaseMs[i]) / n).toFixed(2)])),
      framesDrawn: after.state.framesDrawn - before.state.framesDrawn,
      // Of those, drawn again only where they changed.
      framesPartial: after.state.framesPartial - before.state.framesPartial,
      // The accessible layer's descriptions of the view during the drag, and their cost.
      described: after.state.accessibleCount - before.state.accessibleCount,
      describeMsEach: +((after.state.accessibleMs - before.state.accessibleMs) /
        Math.max(1, after.state.accessibleCount - before.state.accessibleCount)).toFixed(2),
      longTasks: after.long.length,
      longestTaskMs: after.long.length ? Math.max(...after.long) : 0,
    };
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  out.benchPage = await page.evaluate(() => window.wordsearch.bench(15, 15, 16, 5, 10, 2000));
  await ctx.close();
  return out;
}

const figures = {};
try {
  if (wanted('start')) {
    const downloads = {};
    figures.start1x = await start({ rate: 1 }, downloads);
    figures.download = {
      bytes: Object.values(downloads).reduce((n, f) => n + f.bytes, 0),
      sent: Object.values(downloads).reduce((n, f) => n + f.sent, 0),
      files: downloads,
    };
    figures.start4x = await starts({ rate: 4 });
    figures.start6x = await starts({ rate: 6 });
    figures.startSlow4g = await starts({ rate: 1, network: slow4g });
    figures.startSlow4g4x = await starts({ rate: 4, network: slow4g });
  }
  if (wanted('returning')) {
    figures.returning1x = await returning(1);
    figures.returning4x = await returning(4);
  }
  if (wanted('drag')) figures.drag = await drag([4, 6]);
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures, null, 2));
