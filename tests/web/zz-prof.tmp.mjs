import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
const { server, url } = await serve('/work/wt/webfast/build-web/site', 0, { isolated: true });
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
const ctx = await browser.createBrowserContext();
const page = await ctx.newPage();
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
const cdp = await page.createCDPSession();
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
await cdp.send('Profiler.start');
await page.goto(url);
await page.waitForFunction('window.wordsearchReady && window.wordsearch.firstDrawnAt() > 0', { timeout: 60000 });
const { profile } = await cdp.send('Profiler.stop');
const self = new Map();
const dt = (profile.endTime - profile.startTime) / profile.samples.length / 1000;
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const incl = new Map();
for (const id of profile.samples) {
  const n = byId.get(id);
  const key = `${n.callFrame.functionName || '(anon)'}`;
  self.set(key, (self.get(key) || 0) + dt);
  const seen = new Set();
  for (let p = id; p !== undefined; p = parent.get(p)) {
    const k = byId.get(p).callFrame.functionName || '(anon)';
    if (seen.has(k)) continue;
    seen.add(k);
    incl.set(k, (incl.get(k) || 0) + dt);
  }
}
console.log('SELF\n' + [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 22).map(([k, v]) => `${v.toFixed(1).padStart(7)} ${k.slice(0, 110)}`).join('\n'));
console.log('INCL\n' + [...incl.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40).map(([k, v]) => `${v.toFixed(1).padStart(7)} ${k.slice(0, 110)}`).join('\n'));
await browser.close(); server.close();
