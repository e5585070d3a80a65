// The browser game with a mouse wheel, a touchpad and two fingers: lists scroll under the
// pointer; a board with small cells zooms by a pinch and by Ctrl+wheel, and a drag
// selects through the zoom; a board whose cells are big enough does not zoom.
//   node --test tests/web/    (after scripts/web --test-hooks; SITE= another build folder)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { BoardActive, load, openPhone, placements, site, sleep, state, waitState, hostSite } from './page.mjs';

let browser;
let url;
hostSite((b, u) => {
  browser = b;
  url = u;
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
    // A narrow window: a wide one shows every avatar at once, with nothing to scroll.
    const { ctx, page, click } = await desktopPage(480, 860);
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

const cell = (page, r, c) => page.evaluate((a, b) => window.wordsearch.cell(a, b), r, c);
const pitch = async (page) => (await cell(page, 0, 1)).x - (await cell(page, 0, 0)).x;

// Presses a node by touch once it stands still.
const fingerOn = (page) => async (suffix) => {
  const at = await stillAt(page, suffix);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(150);
};

// From a fresh start to a board in play, by touch or by mouse; ads closed, the bubble gone.
async function toBoard(page, press) {
  await press('title/play');
  await press('newcomer/content/panel/collect');
  await press('pickchar/list/content/Mia');
  await waitState(page, (s) => s.screen === 'game' && s.boardState === BoardActive, 'a board appears');
  for (let i = 0; i < 60; i++) {
    const tree = await page.evaluate(() => window.wordsearch.dumpTree());
    const ad = tree.filter((n) => /^overlay\/[^/]+\//.test(n.path));
    const talk = tree.find((n) => /game\/talk$/.test(n.path));
    if (ad.length === 0 && !talk) break;
    const button = ad.find((n) => n.interactable && /\/(close|done)$/.test(n.path));
    if (button) await press(button.path);
    else if (ad.length === 0 && talk) await press('game/talk');
    await sleep(300);
  }
  await sleep(1500);  // the grid fades in
}

describe('zoom on a big board', () => {
  test('a phone pinches the board bigger, and a drag still finds a word', async () => {
    const { ctx, page } = await openPhone(browser);
    await load(page, url);
    await toBoard(page, fingerOn(page));
    const b = await page.evaluate(() => window.wordsearch.dumpBoard());
    // The grid stands still first (on a slow machine it is still sliding in after the wait).
    let first = await cell(page, 0, 0);
    let last = await cell(page, b.rowSize - 1, b.columnSize - 1);
    for (let i = 0; i < 50; i++) {
      await sleep(200);
      const f = await cell(page, 0, 0);
      const l = await cell(page, b.rowSize - 1, b.columnSize - 1);
      const still = f.x === first.x && f.y === first.y && l.x === last.x && l.y === last.y;
      first = f;
      last = l;
      if (still) break;
    }
    const whole = await pitch(page);
    const centre = { x: (first.x + last.x) / 2, y: (first.y + last.y) / 2 };
    const half = (last.x - first.x) / 2;
    const cdp = await page.createCDPSession();
    // Two fingers about a point, d apart each side of it.
    const touch = (type, at, d) => cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: at.x - d, y: at.y, id: 1 }, { x: at.x + d, y: at.y, id: 2 }],
    });
    // Two fingers spread apart about the middle of the board.
    await touch('touchStart', centre, 30);
    for (let d = 34; d <= 46; d += 4) {
      await touch('touchMove', centre, d);
      await sleep(30);
    }
    await touch('touchEnd', centre, 0);
    await sleep(300);
    const zoomed = await pitch(page);
    assert.ok(zoomed > whole * 1.3, `the cells grew: ${whole} -> ${zoomed}`);
    // The shortest word (boards differ from run to run) is brought into sight by two
    // fingers moving together, a few short strokes from the middle so they stay on the board.
    const words = placements(b);
    const ends = async (w) => [await cell(page, ...w.from), await cell(page, ...w.to)];
    const extent = (w) => Math.max(Math.abs(w.to[0] - w.from[0]), Math.abs(w.to[1] - w.from[1]));
    const shortest = words.reduce((m, w) => (extent(w) < extent(m) ? w : m));
    for (let stroke = 0; stroke < 6; stroke++) {
      const [a, z] = await ends(shortest);
      const gap = { x: centre.x - (a.x + z.x) / 2, y: centre.y - (a.y + z.y) / 2 };
      const size = Math.hypot(gap.x, gap.y);
      if (size < whole / 2) break;
      const step = Math.min(1, (half * 0.4) / size);
      await touch('touchStart', centre, 40);
      for (let i = 1; i <= 4; i++) {
        await touch('touchMove', { x: centre.x + (gap.x * step * i) / 4, y: centre.y + (gap.y * step * i) / 4 }, 40);
        await sleep(30);
      }
      await touch('touchEnd', centre, 0);
      await sleep(200);
    }
    // Both its ends in sight (a pan reaches every edge), it is found by a drag through the zoom.
    const [a, z] = await ends(shortest);
    const reach = half + whole / 2 - zoomed / 2;
    const far = Math.max(...[a, z].flatMap((p) => [Math.abs(p.x - centre.x), Math.abs(p.y - centre.y)]));
    assert.ok(far < reach, `${shortest.word} in sight: ${far} < ${reach}`);
    const best = { w: shortest, a, z };
    await page.touchscreen.touchStart(best.a.x, best.a.y);
    for (let i = 1; i <= 8; i++)
      await page.touchscreen.touchMove(best.a.x + ((best.z.x - best.a.x) * i) / 8, best.a.y + ((best.z.y - best.a.y) * i) / 8);
    await page.touchscreen.touchEnd();
    await sleep(300);
    assert.deepEqual((await state(page)).foundWords, [best.w.word]);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test('Ctrl+wheel zooms a phone\'s board; on a desktop monitor the cells are big enough already', async () => {
    const { ctx, page } = await openPhone(browser);
    await load(page, url);
    await toBoard(page, fingerOn(page));
    const whole = await pitch(page);
    const mid = await cell(page, 4, 4);
    await page.mouse.move(mid.x, mid.y);
    await page.keyboard.down('Control');
    await page.mouse.wheel({ deltaY: -600 });  // two notches on this phone's scale of 3
    await page.keyboard.up('Control');
    await sleep(300);
    assert.ok(await pitch(page) > whole * 1.3, 'Ctrl+wheel zoomed in');
    await ctx.close();

    const desk = await desktopPage();
    await toBoard(desk.page, desk.click);
    const big = await pitch(desk.page);
    const at = await cell(desk.page, 4, 4);
    await desk.page.mouse.move(at.x, at.y);
    await desk.page.keyboard.down('Control');
    await desk.page.mouse.wheel({ deltaY: -300 });
    await desk.page.keyboard.up('Control');
    await sleep(300);
    assert.equal(await pitch(desk.page), big);
    assert.deepEqual(desk.page.errors, []);
    await desk.ctx.close();
  });
});
