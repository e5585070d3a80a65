// The browser game with a mouse wheel and a touchpad: lists scroll under the pointer.
//   node --test tests/web/    (after scripts/web --test-hooks; SITE= another build folder)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { serve } from './serve.mjs';
import { BoardActive, launch, load, site, sleep, waitState } from './page.mjs';

let browser;
let server;
let url;

before(async () => {
  assert.ok(existsSync(path.join(site, 'index.html')), `no build in ${site}: run scripts/web --test-hooks`);
  ({ server, url } = await serve(site));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const find = (page, suffix) => page.evaluate((s) => window.wordsearch.find(s), suffix);

// The node once it stands still (screens slide in).
async function stillAt(page, suffix) {
  let last = null;
  for (let i = 0; i < 100; i++) {
    const at = await find(page, suffix);
    if (at && last && at.x === last.x && at.y === last.y) return at;
    last = at;
    await sleep(100);
  }
  assert.fail(`${suffix} never stood still`);
}

async function desktopPage(width = 1366, height = 768) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width, height });
  await load(page, url);
  const click = async (suffix) => {
    const at = await stillAt(page, suffix);
    await page.mouse.click(at.x, at.y);
    await sleep(150);
  };
  return { ctx, page, click };
}

describe('the mouse wheel', () => {
  test('scrolls the avatar list under the pointer, a notch or a touchpad\'s little', async () => {
    const { ctx, page, click } = await desktopPage();
    await click('title/play');
    await click('newcomer/content/panel/collect');
    const list = await stillAt(page, 'pickchar/list');
    await sleep(1600);  // the list's own scroll to the chosen avatar ends
    const top = (await find(page, 'pickchar/list/content')).y;
    await page.mouse.move(list.x, list.y);
    await page.mouse.wheel({ deltaY: 300 });
    await sleep(300);
    const down = (await find(page, 'pickchar/list/content')).y;
    assert.ok(down < top - 20, `the list moved up: ${top} -> ${down}`);
    await page.mouse.wheel({ deltaY: -12 });  // a touchpad's small scroll back
    await sleep(300);
    const back = (await find(page, 'pickchar/list/content')).y;
    assert.ok(back > down && back < top, `a little back: ${down} -> ${back}`);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});
