// Runs Lighthouse (mobile: a phone screen, its simulated slow CPU and network) on the
// built site, served as a host should serve it (compressed copies, see serve.mjs), in
// Debian's chromium, and prints the four category scores, then each failed audit.
//   node tests/web/lighthouse.mjs [SITE]    (scripts/lighthouse builds the site first)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2] || path.join(here, '../../build-web/site');
const { server, url } = await serve(site);
const flags = ['--headless=new', '--no-first-run', '--disable-gpu'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROMIUM || '/usr/bin/chromium', chromeFlags: flags });
let lhr;
try {
  ({ lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }));
} finally {
  await chrome.kill();
  server.close();
}
const scores = Object.fromEntries(Object.values(lhr.categories).map((c) => [c.id, Math.round(c.score * 100)]));
for (const [id, score] of Object.entries(scores)) console.log(`${id.padEnd(16)} ${score}`);
const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'];
for (const id of metrics) console.log(`  ${id.padEnd(26)} ${lhr.audits[id]?.displayValue ?? '-'}`);
for (const category of Object.values(lhr.categories)) {
  for (const ref of category.auditRefs) {
    const a = lhr.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 0.9) console.log(`  ${category.id}: ${a.id} (${a.score}) ${a.title}`);
  }
}
