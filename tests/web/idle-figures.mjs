// What a page costs while nobody plays: a still title and a still board, on a phone
// (390 x 844 at DPR 3, touch) and a 1366 x 768 desktop, each watched for SECONDS once
// its entrance has ended. Prints, per second: the page's script and task time (DevTools'
// Performance.getMetrics), the frames drawn, and the game's own split of a frame (step,
// recording the view, drawing) in ms.
//   node tests/web/idle-figures.mjs [SITE] [SECONDS]   (a build made with scripts/web --test-hooks)
import { BoardActive, launch, load, openPhone, phone, site as builtSite, sleep, state, waitState } from './page.mjs';
import { serve } from './serve.mjs';

const site = process.argv[2] || builtSite;
const seconds = Number(process.argv[3] || 10);
const desktop = { viewport: { width: 1366, height: 768, deviceScaleFactor: 1 }, userAgent: '' };

async function tap(page, suffix) {
  let at = null;
  for (let i = 0; i < 100 && !at; i++) {
    at = await page.evaluate((s) => window.wordsearch.find(s), suffix);
    if (!at) await sleep(100);
  }
  if (!at) throw new Error(`nothing to tap at ${suffix}`);
  await sleep(800);  // still, after its entrance
  at = await page.evaluate((s) => window.wordsearch.find(s), suffix);
  await page.mouse.click(at.x, at.y);
  await sleep(300);
}

async function watch(page, cdp, name) {
  await sleep(12000);  // entrances over, the decoration at rest
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metric();
  const s0 = await state(page);
  await sleep(seconds * 1000);
  const m1 = await metric();
  const s1 = await state(page);
  const frames = s1.phaseFrames - s0.phaseFrames;
  const phase = (i) => ((s1.phaseMs[i] - s0.phaseMs[i]) / Math.max(1, frames)).toFixed(3);
  console.log(
    `${name.padEnd(22)} script ${((1000 * (m1.ScriptDuration - m0.ScriptDuration)) / seconds).toFixed(1)} ms/s, ` +
      `tasks ${((1000 * (m1.TaskDuration - m0.TaskDuration)) / seconds).toFixed(1)} ms/s, ` +
      `${((s1.framesDrawn - s0.framesDrawn) / seconds).toFixed(1)} drawn/s of ${(frames / seconds).toFixed(0)}, ` +
      `a frame: step ${phase(0)} record ${phase(1)} draw ${phase(2)} ms`,
  );
}

const { server, url } = await serve(site, 0);
const browser = await launch();
try {
  for (const [shape, emulate] of [['phone', phone], ['1366x768', desktop]]) {
    const { ctx, page } = await openPhone(browser, emulate);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await load(page, url);
    await watch(page, cdp, `${shape} still title`);
    await tap(page, 'title/play');
    await tap(page, 'newcomer/content/panel/collect');
    await tap(page, 'pickchar/list/content/Mia');
    await waitState(page, (s) => s.screen === 'game' && s.boardState === BoardActive, 'a board appears', 20000);
    await watch(page, cdp, `${shape} still board`);
    await ctx.close();
  }
} finally {
  await browser.close();
  server.close();
}
