// The browser build played in Debian's chromium on a phone-sized touch screen: title,
// a board solved by touch, reload, a fresh profile, offline start, and the figures.
//   node --test tests/web/    (after scripts/web --test-hooks; SITE= another build folder)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  BoardActive, Completed, launch, load as loadAt, openPhone as openPhoneIn, phone, placements, site, sleep, state,
  waitState, hostSite,
} from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

let browser;
let url;
hostSite((b, u) => {
  browser = b;
  url = u;
});

// A fresh profile with a phone page in it, at one backing store size: a slow machine
// would lower it mid-test, and pixel comparisons want one size.
async function openPhone() {
  const tab = await openPhoneIn(browser);
  await tab.page.evaluateOnNewDocument(() => {
    window.wordsearchFixedPixelRatio = true;
  });
  return tab;
}

const load = (page, reload = false) => loadAt(page, reload ? undefined : url);
const board = (page) => page.evaluate(() => window.wordsearch.dumpBoard());

// Where the visible node whose path ends with suffix is, once it is there and still (a
// screen sliding in takes no taps).
async function stillAt(page, suffix) {
  const end = Date.now() + 10000;
  let at = null;
  let last = null;
  while (Date.now() < end) {
    at = await page.evaluate((s) => window.wordsearch.find(s), suffix);
    if (at && last && at.x === last.x && at.y === last.y) break;
    last = at;
    await sleep(100);
  }
  assert.ok(at, `nothing to tap at ${suffix}`);
  return at;
}

async function tap(page, suffix) {
  const at = await stillAt(page, suffix);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(150);
}

// Advertisements are the desktop's stand-ins, shown at random placements: an ad on
// screen is watched until it can be closed, then closed, as a player would.
async function clearAds(page) {
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const tree = await page.evaluate(() => window.wordsearch.dumpTree());
    const ad = tree.filter((n) => /^overlay\/[^/]+\//.test(n.path));
    if (ad.length === 0) return;
    const button = ad.find((n) => n.interactable && /\/(close|done)$/.test(n.path));
    if (button) {
      const at = await page.evaluate((s) => window.wordsearch.find(s), button.path);
      if (at) await page.touchscreen.tap(at.x, at.y);
    }
    await sleep(300);
  }
  assert.fail('an advertisement stayed on the screen');
}

// Drags a finger from one cell to another in small steps, as a player would.
async function drag(page, from, to, onMove) {
  const a = await page.evaluate((r, c) => window.wordsearch.cell(r, c), from[0], from[1]);
  const b = await page.evaluate((r, c) => window.wordsearch.cell(r, c), to[0], to[1]);
  assert.ok(a && b, 'grid cells have places on the screen');
  await page.touchscreen.touchStart(a.x, a.y);
  const steps = 8;
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    if (onMove) await onMove();
  }
  await page.touchscreen.touchEnd();
  await sleep(120);
}

// Pixels of the game canvas (device pixels) at CSS points; [r, g, b] each.
async function pixelsAt(page, points) {
  return page.evaluate((pts) => {
    const c = document.getElementById('game');
    const x = c.getContext('2d');
    const k = c.width / c.getBoundingClientRect().width;
    return pts.map((p) => Array.from(x.getImageData(Math.round(p.x * k), Math.round(p.y * k), 1, 1).data).slice(0, 3));
  }, points);
}

// Distinct colours over a coarse sample of the canvas: a blank frame has one or two.
async function distinctColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let y = 0; y < c.height; y += 23) for (let x = 0; x < c.width; x += 23) {
      const o = (y * c.width + x) * 4;
      seen.add((d[o] << 16) | (d[o + 1] << 8) | d[o + 2]);
    }
    return seen.size;
  });
}

async function playToBoard(page) {
  await tap(page, 'title/play');
  await tap(page, 'newcomer/content/panel/collect');
  await tap(page, 'pickchar/list/content/Mia');
  await waitState(page, (s) => s.screen === 'game' && s.boardState === BoardActive, 'a board appears');
  await clearAds(page);
  return state(page);
}

describe('the game in a phone browser', () => {
  let phoneTab;
  let solved;

  test('the title appears and is drawn', async () => {
    phoneTab = await openPhone();
    const { page } = phoneTab;
    await load(page);
    const s = await state(page);
    assert.equal(s.screen, 'title');
    assert.ok((await distinctColours(page)) > 40, 'the title is not blank');
    await page.screenshot({ path: path.join(site, '.cmake', 'title.png') }).catch(() => {});
  });

  test('PLAY, the gift and an avatar lead to a board whose letters are drawn', async () => {
    const { page } = phoneTab;
    const s = await playToBoard(page);
    assert.equal(s.foundWords.length, 0);
    const b = await board(page);
    assert.ok(b.usedWords.length > 0);
    await sleep(4000);  // the letters fly in; the avatar's speech bubble closes by itself
    // Every cell of the first row shows ink of its letter on the paper around it.
    const a = await page.evaluate(() => window.wordsearch.cell(0, 0));
    const n = await page.evaluate(() => window.wordsearch.cell(0, 1));
    const half = (n.x - a.x) / 2;
    for (let col = 0; col < b.usedWords.length && col < 5; col++) {
      const c = await page.evaluate((k) => window.wordsearch.cell(0, k), col);
      const pts = [];
      for (let dx = -half; dx <= half; dx += half / 10) for (let dy = -half; dy <= half; dy += half / 10) pts.push({ x: c.x + dx, y: c.y + dy });
      const lum = (await pixelsAt(page, pts)).map(([r, g, bl]) => 0.3 * r + 0.59 * g + 0.11 * bl);
      assert.ok(lum.filter((v) => v < 110).length >= 2, `ink of the letter in cell 0-${col}: ${Math.min(...lum)} ${JSON.stringify(c)}`);
      assert.ok(lum.filter((v) => v > 200).length >= 20, `paper around the letter in cell 0-${col}`);
    }
  });

  test('a found word keeps a coloured capsule; a reload restores coins, hints and the board', async () => {
    const { page } = phoneTab;
    const b = await board(page);
    const [first] = placements(b);
    // Between the first two letters of the word: paper before, capsule after.
    const a = await page.evaluate((r, c) => window.wordsearch.cell(r, c), ...first.from);
    const stepTo = [first.from[0] + Math.sign(first.to[0] - first.from[0]), first.from[1] + Math.sign(first.to[1] - first.from[1])];
    const n = await page.evaluate((r, c) => window.wordsearch.cell(r, c), ...stepTo);
    const between = { x: (a.x + n.x) / 2, y: (a.y + n.y) / 2 };
    const [before] = await pixelsAt(page, [between]);
    await drag(page, first.from, first.to);
    const s = await waitState(page, (x) => x.foundWords.length === 1, 'the first word is found');
    await sleep(600);
    const [found] = await pixelsAt(page, [between]);
    // Capsules are pastel and some lie close to the paper: a capsule there moves a channel
    // by 8 or more, no capsule by none.
    const shift = Math.max(...found.map((v, i) => Math.abs(v - before[i])));
    assert.ok(shift >= 6, `capsule colour ${found} over paper ${before}`);

    await load(page, true);
    const r = await waitState(page, (x) => x.boardState === BoardActive, 'the unfinished board comes back');
    assert.equal(r.coins, s.coins);
    assert.equal(r.hints, s.hints);
    assert.deepEqual(r.foundWords, s.foundWords);
    assert.deepEqual(await board(page), b);
  });

  test('dragging over every word completes the board, with the result popup drawn', async () => {
    const { page } = phoneTab;
    let s = await state(page);
    if (s.screen !== 'game') {
      // Continue on the title takes the restored board up again; without it, a new board.
      if (await page.evaluate(() => window.wordsearch.find('title/continue'))) {
        await tap(page, 'title/continue');
        s = await waitState(page, (x) => x.screen === 'game', 'Continue leads back to the board');
      } else {
        await tap(page, 'title/play');
        await tap(page, 'pickchar/list/content/Mia');
        await clearAds(page);
        s = await waitState(page, (x) => x.screen === 'game' && x.boardState === BoardActive && x.foundWords.length === 0,
          'a new board');
      }
      await sleep(4000);
    }
    const b = await board(page);
    const coins = s.coins;
    for (const p of placements(b)) {
      if (s.foundWords.includes(p.word)) continue;
      await drag(page, p.from, p.to);
    }
    s = await waitState(page, (x) => x.boardState === Completed, 'the board completes');
    assert.equal(s.foundWords.length, b.usedWords.length);
    await sleep(1500);
    assert.ok((await distinctColours(page)) > 40, 'the result popup is not blank');
    await page.screenshot({ path: path.join(site, '.cmake', 'popup.png') }).catch(() => {});
    solved = { coins };
  });

  test('a second profile starts fresh, and turned to landscape fills the width', async () => {
    const other = await openPhone();
    await load(other.page);
    const s = await state(other.page);
    assert.equal(s.screen, 'title');
    assert.equal(await board(other.page), 'null');
    assert.deepEqual(s.foundWords, []);
    // Turned to landscape it is laid again across the whole width: the scenery reaches the
    // sides (no bars of one colour), and the title spreads: its column left of the middle,
    // its cards right of it.
    await other.page.emulate({ ...phone, viewport: { ...phone.viewport, width: 844, height: 390, isLandscape: true } });
    await sleep(600);
    const sides = [];
    for (let y = 20; y < 390; y += 40) sides.push({ x: 40, y }, { x: 804, y });
    const colours = new Set((await pixelsAt(other.page, sides)).map((p) => p.join(',')));
    assert.ok(colours.size > 4, `the sides show scenery, not a bar: ${[...colours]}`);
    const play = await other.page.evaluate(() => window.wordsearch.find('title/play'));
    const cards = await other.page.evaluate(() => window.wordsearch.find('title/bottom'));
    assert.ok(play && play.x < 422 - 40, `PLAY left of the middle: ${JSON.stringify(play)}`);
    assert.ok(cards && cards.x > 422 + 40, `the cards right of the middle: ${JSON.stringify(cards)}`);
    assert.equal((await state(other.page)).screen, 'title');
    assert.deepEqual(other.page.errors, []);
    await other.ctx.close();
  });

  test('with the network cut after the first visit, a reload still starts the game', async () => {
    const { page } = phoneTab;
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await load(page, true);
    assert.equal((await state(page)).screen, 'title');
    await page.setOfflineMode(false);
  });

  test('letters follow their language as on the desktop (one table of cases)', async () => {
    const { page } = phoneTab;
    const cases = JSON.parse(readFileSync(path.join(here, '../platform/text_rules_cases.json'), 'utf8'));
    const got = await page.evaluate((c) => window.wordsearch.textRules(c), cases);
    assert.deepEqual(got, cases.map((c) => c.out));
  });

  test('the console shows no error', () => {
    assert.deepEqual(phoneTab.page.errors, []);
    assert.ok(solved, 'the board was solved');
  });
});

// Solves the board on screen with the given drag (finger or mouse); returns the final state.
async function solve(page, dragWith = drag) {
  const b = await board(page);
  const s = await state(page);
  for (const p of placements(b)) if (!s.foundWords.includes(p.word)) await dragWith(page, p.from, p.to);
  return waitState(page, (x) => x.boardState === Completed, 'the board completes');
}

// The same drag with a mouse.
async function mouseDrag(page, from, to) {
  const a = await page.evaluate((r, c) => window.wordsearch.cell(r, c), from[0], from[1]);
  const b = await page.evaluate((r, c) => window.wordsearch.cell(r, c), to[0], to[1]);
  assert.ok(a && b, 'grid cells have places on the screen');
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 8 });
  await page.mouse.up();
  await sleep(120);
}

// The colour halfway between a word's first two letters: the capsule's once it is found.
async function betweenFirstLetters(page, p) {
  const a = await page.evaluate((r, c) => window.wordsearch.cell(r, c), ...p.from);
  const next = [p.from[0] + Math.sign(p.to[0] - p.from[0]), p.from[1] + Math.sign(p.to[1] - p.from[1])];
  const n = await page.evaluate((r, c) => window.wordsearch.cell(r, c), ...next);
  const [colour] = await pixelsAt(page, [{ x: (a.x + n.x) / 2, y: (a.y + n.y) / 2 }]);
  return colour;
}

describe('the game on screens of every shape', () => {
  test('a phone on its side plays a board to its end by touch, the board beside the words', async () => {
    const { ctx, page } = await openPhone();
    await page.emulate({ ...phone, viewport: { ...phone.viewport, width: 844, height: 390, isLandscape: true } });
    await load(page);
    await playToBoard(page);
    await sleep(4000);
    const first = await page.evaluate(() => window.wordsearch.cell(0, 0));
    const list = await page.evaluate(() => window.wordsearch.find('game/words'));
    assert.ok(first.x < list.x, 'the grid is left of the word list');
    await solve(page);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test('a desktop browser at 1366 x 768 plays a board to its end with the mouse', async () => {
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.setViewport({ width: 1366, height: 768 });
    await load(page);
    const click = async (suffix) => {
      const at = await stillAt(page, suffix);
      await page.mouse.click(at.x, at.y);
      await sleep(150);
    };
    await click('title/play');
    await click('newcomer/content/panel/collect');
    await click('pickchar/list/content/Mia');
    await waitState(page, (s) => s.screen === 'game' && s.boardState === BoardActive, 'a board appears');
    for (let i = 0; i < 40; i++) {
      const tree = await page.evaluate(() => window.wordsearch.dumpTree());
      const ad = tree.filter((n) => /^overlay\/[^/]+\//.test(n.path));
      if (ad.length === 0) break;
      const button = ad.find((n) => n.interactable && /\/(close|done)$/.test(n.path));
      if (button) await click(button.path);
      await sleep(500);
    }
    await sleep(4000);
    await solve(page, mouseDrag);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test('turned in the middle of a board, the found words keep their capsules on their letters', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    await playToBoard(page);
    await sleep(4000);
    const [first, second] = placements(await board(page));
    const paper = await betweenFirstLetters(page, first);
    await drag(page, first.from, first.to);
    await waitState(page, (x) => x.foundWords.length === 1, 'the first word is found');
    await sleep(600);
    for (const viewport of [{ width: 844, height: 390, isLandscape: true }, { width: 390, height: 844, isLandscape: false }]) {
      await page.emulate({ ...phone, viewport: { ...phone.viewport, ...viewport } });
      await sleep(700);
      const capsule = await betweenFirstLetters(page, first);
      const shift = Math.max(...capsule.map((v, i) => Math.abs(v - paper[i])));
      assert.ok(shift >= 6, `${viewport.width}: capsule colour ${capsule} over paper ${paper}`);
    }
    // The board plays on after the turns.
    await drag(page, second.from, second.to);
    await waitState(page, (x) => x.foundWords.length === 2, 'a word is found after the turns');
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe('where the browser refuses storage', () => {
  test('the game plays and says progress will not be kept', async () => {
    const { ctx, page } = await openPhone();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage refused'); } });
    });
    await load(page);
    assert.ok(await page.evaluate(() => !Module.storagePersistent));
    const note = await page.$eval('#note', (n) => n.textContent);
    assert.match(note, /gone when you close it/);
    await page.tap('#note button');
    assert.equal(await page.$('#note'), null);
    await playToBoard(page);
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

// The drawing contract's table (tests/canvas_contract_cases.json), as the recording and
// SDL canvases keep it: each case drawn by the page's canvas and its pixels read at once.
describe('the browser canvas', () => {
  test('keeps the drawing contract of every canvas', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    const cases = JSON.parse(readFileSync(path.join(here, '../canvas_contract_cases.json'), 'utf8'));
    for (const c of cases) {
      const got = await page.evaluate((ops, probes) => {
        const at = window.wordsearch.canvasCase(ops);
        const x = document.getElementById('game').getContext('2d');
        const px = (rx, ry) => Array.from(
          x.getImageData(Math.floor(at.x + (rx + 0.5) * at.scale), Math.floor(at.y + (ry + 0.5) * at.scale), 1, 1).data).slice(0, 3);
        return { fault: at.fault, probes: probes.map((p) => {
          if (p.at) return px(p.at[0], p.at[1]);
          let inked = 0;
          const [rx, ry, rw, rh] = p.region;
          for (let y = ry; y < ry + rh; y += 2) for (let xx = rx; xx < rx + rw; xx += 2) if (px(xx, y)[0] < 153) inked++;
          return inked;
        }) };
      }, c.ops, c.probes);
      assert.equal(got.fault, '', `${c.name}: every operation is read`);
      c.probes.forEach((p, i) => {
        if (p.at) {
          const near = got.probes[i].every((v, k) => Math.abs(v - p.rgb[k]) <= 6);
          assert.ok(near, `${c.name}: at ${p.at} ${got.probes[i]}, not ${p.rgb}`);
        } else if (p.ink) assert.ok(got.probes[i] > 10, `${c.name}: no ink in ${p.region}`);
        else assert.equal(got.probes[i], 0, `${c.name}: ink in ${p.region}`);
      });
    }
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe('a tab killed right after a find', () => {
  test('keeps the words found a moment before, on the next visit', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    await playToBoard(page);
    await sleep(4000);  // the letters fly in
    const [first, second] = placements(await board(page));
    // Two finds in a row, then the tab dies at once: no page-hide handler runs, so only
    // what already went to IndexedDB is there.
    await drag(page, first.from, first.to);
    await drag(page, second.from, second.to);
    const found = (await waitState(page, (x) => x.foundWords.length === 2, 'two words are found')).foundWords;
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await sleep(300);
    await page.close().catch(() => {});

    const again = await ctx.newPage();
    await again.emulate(phone);
    await load(again);
    const s = await waitState(again, (x) => x.foundWords.length > 0, 'the found words come back');
    assert.deepEqual(s.foundWords, found);
    await ctx.close();
  });
});

// A hash of every pixel of the game canvas.
async function canvasHash(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    const d = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
    let h = 2166136261;
    for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
    return `${c.width}x${c.height}:${h >>> 0}`;
  });
}

// With the game's time stopped, waits until a frame has been drawn and then none for a while.
async function settled(page) {
  let last = (await state(page)).framesDrawn;
  for (let quiet = 0; quiet < 4; ) {
    await sleep(100);
    const now = (await state(page)).framesDrawn;
    quiet = now === last ? quiet + 1 : 0;
    last = now;
  }
  return state(page);
}

// With the game's time stopped: the frame as drawn, and the same frame drawn with nothing
// left out, give the same pixels. Returns the lengths of both display lists.
async function sameAsDrawnWhole(page) {
  const culled = await settled(page);
  const before = await canvasHash(page);
  await page.evaluate(() => window.wordsearch.culling(false));
  const whole = await settled(page);
  const after = await canvasHash(page);
  await page.evaluate(() => window.wordsearch.culling(true));
  assert.ok(whole.framesDrawn > culled.framesDrawn, 'the frame was drawn again whole');
  assert.equal(after, before, `screen ${whole.screen}: drawn whole, the canvas differs`);
  return { culled: culled.drawnOps, whole: whole.drawnOps };
}

// Lets the game's time run for one frame, then stops it again.
const oneFrame = (page) =>
  page.evaluate(async () => {
    window.wordsearch.freeze(false);
    await new Promise(requestAnimationFrame);
    window.wordsearch.freeze(true);
  });

describe('what lies outside the view', () => {
  test('is left out of the frame without changing a pixel, also while screens slide', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    // PLAY: the title slides away and the next screen comes in, with the gift over it;
    // compared frame by frame, as pictures and texts cross the edges.
    await page.evaluate(() => {
      const at = window.wordsearch.find('title/play');
      window.wordsearch.freeze(true);
      Module._ws_pointer(0, at.x, at.y);
      Module._ws_pointer(2, at.x, at.y);
    });
    for (let frame = 0; frame < 4; frame++) {
      await oneFrame(page);
      const sliding = await sameAsDrawnWhole(page);
      assert.ok(sliding.whole > sliding.culled, `nothing left out while sliding: ${JSON.stringify(sliding)}`);
    }
    await page.evaluate(() => window.wordsearch.freeze(false));
    await tap(page, 'newcomer/content/panel/collect');
    await tap(page, 'pickchar/list/content/Mia');
    await waitState(page, (s) => s.screen === 'game' && s.boardState === BoardActive, 'a board appears');
    await clearAds(page);
    await sleep(2500);
    // On the board the other screens wait beside it.
    await page.evaluate(() => window.wordsearch.freeze(true));
    const onBoard = await sameAsDrawnWhole(page);
    assert.ok(onBoard.whole > 2 * onBoard.culled, `screens beside the board are drawn: ${JSON.stringify(onBoard)}`);
    await page.evaluate(() => window.wordsearch.freeze(false));
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test('frames drawn again only where they changed leave no stale pixels', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    await playToBoard(page);
    await sleep(2500);
    const partial0 = (await state(page)).framesPartial;
    const whole = async (what) => {
      await page.evaluate(() => window.wordsearch.freeze(true));
      await sameAsDrawnWhole(page).catch((e) => assert.fail(`${what}: ${e.message}`));
      await page.evaluate(() => window.wordsearch.freeze(false));
    };
    // A popup opens over the board and closes again.
    await tap(page, 'pause');
    await waitState(page, (s) => s.screen === 'game', 'the pause popup opens');
    await sleep(800);
    await tap(page, 'resume');
    await sleep(1500);
    await whole('the pause popup closed');
    // A finger on the board: the selection grows over the letters, shrinks back a little
    // way, and is held there.
    const a = await page.evaluate(() => window.wordsearch.cell(2, 2));
    const b = await page.evaluate(() => window.wordsearch.cell(6, 6));
    await page.touchscreen.touchStart(a.x, a.y);
    for (const t of [0.25, 0.5, 0.75, 1, 1, 0.75, 0.5, 0.5]) {
      await page.touchscreen.touchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      await sleep(60);
    }
    await whole('a selection held on the board');
    await page.touchscreen.touchEnd();
    await sleep(800);
    await whole('the selection let go');
    assert.ok((await state(page)).framesPartial > partial0, 'frames were drawn again in part');
    // Another pixel ratio: the canvas is made again, and drawn whole before any part.
    await page.emulate({ ...phone, viewport: { ...phone.viewport, deviceScaleFactor: 2 } });
    await sleep(1500);
    await whole('after a change of pixel ratio');
    // The canvas loses its pixels with its context, and gets it back.
    await page.evaluate(() => {
      const c = document.getElementById('game');
      const x = c.getContext('2d');
      x.save();
      x.setTransform(1, 0, 0, 1, 0, 0);
      x.fillStyle = '#000';
      x.fillRect(0, 0, c.width, c.height);
      x.restore();
      c.dispatchEvent(new Event('contextlost'));
      c.dispatchEvent(new Event('contextrestored'));
    });
    await sleep(600);
    await whole('after the context was lost');
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe('a returning player', () => {
  test('sees the pictures painted on the last visit again, pixel for pixel, without painting them', async () => {
    const { ctx, page } = await openPhone();
    await load(page);
    const first = await state(page);
    // Only what the title shows is painted before it: not the other screens' pictures.
    const names = Object.keys(first.paintMsByName);
    assert.ok(names.includes('bg/menu') && !names.includes('mode/normal'), names.join(' '));
    // They are painted over a few frames, which wait for them undrawn.
    assert.ok(first.framesHeld > 0, 'the title waited for its pictures');
    const painted = {};
    for (const n of names) painted[n] = await page.evaluate((k) => window.wordsearch.picture(k), n);
    await sleep(1500);  // the page keeps them a moment after they were painted
    await load(page, true);
    const again = await state(page);
    assert.equal(again.pictures, 0, `painted again: ${Object.keys(again.paintMsByName).join(' ')}`);
    assert.ok(again.keptPictures >= names.length, `${again.keptPictures} kept of ${names.length}`);
    for (const n of names) assert.equal(await page.evaluate((k) => window.wordsearch.picture(k), n), painted[n], n);
    assert.ok((await distinctColours(page)) > 40, 'the title is drawn');
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});
