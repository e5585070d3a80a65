// The browser game for a player without a pointer or without sight: every screen reached
// and a board solved with the keyboard alone, the accessible layer and what it announces;
// and the page's own parts: one history guard over reloads, an update that reaches a
// returning player past the HTTP cache, word lists by picker and by drop, the manifest.
//   node --test tests/web/    (after scripts/web --test-hooks; SITE= another build folder)
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';
import {
  BoardActive, Completed, announced, closeAdsByKeyboard, cursorTo, focusOn, launch, layer, load, openPhone,
  placements, pressOn, site, sleep, state, waitState, hostSite,
} from './page.mjs';

let browser;
let url;
hostSite((b, u) => {
  browser = b;
  url = u;
});

const screenIs = (page, id) => waitState(page, (s) => s.screen === id, `the ${id} screen`);

describe('with the keyboard alone', () => {
  let tab;

  test('the title is a layer of labelled buttons, and Tab and Enter reach every screen', async () => {
    tab = await openPhone(browser);
    const { page } = tab;
    await load(page, url);
    const title = await layer(page);
    const buttons = title.filter((e) => e.tag === 'button').map((e) => e.name);
    for (const name of ['PLAY', 'Settings', 'Leaderboard', 'Achievements', 'Enter a code'])
      assert.ok(buttons.includes(name), `a button "${name}" among ${JSON.stringify(buttons)}`);
    assert.ok(await page.$eval('#game', (c) => c.getAttribute('aria-hidden') === 'true'), 'the canvas itself is hidden');

    // Settings: the switches are switches named by their rows; Escape goes back.
    await pressOn(page, /^Settings$/);
    await screenIs(page, 'setting');
    await sleep(500);
    const switches = (await layer(page)).filter((e) => e.role === 'switch');
    assert.deepEqual(switches.map((e) => e.name).slice(0, 2), ['Sound', 'Vibration']);
    assert.ok(switches.every((e) => e.checked === 'true' || e.checked === 'false'));
    await page.keyboard.press('Escape');
    await screenIs(page, 'title');
    await sleep(500);
    await pressOn(page, /^Stats$/);
    await screenIs(page, 'stats');
    await sleep(500);
    await page.keyboard.press('Escape');
    await screenIs(page, 'title');
    await sleep(500);

    // The back key on the title asks to leave: a dialog, and nothing beneath it.
    await page.keyboard.press('Escape');
    await sleep(600);
    const question = await layer(page);
    assert.equal(question[0].role, 'dialog');
    assert.deepEqual(question.filter((e) => e.tag === 'button').map((e) => e.name), ['Stay', 'Quit']);
    await pressOn(page, /^Stay$/);
    await sleep(400);

    // PLAY and the gift lead to the avatar picker; its daily button to the daily screen,
    // whose back goes to the mode list; a mode to its categories.
    await pressOn(page, /^PLAY$/);
    await sleep(600);
    await pressOn(page, /^Collect$/);
    await screenIs(page, 'pickchar');
    await sleep(600);
    await pressOn(page, /^Daily rewards$/);
    await screenIs(page, 'modedaily');
    await sleep(600);
    await page.keyboard.press('Escape');
    await screenIs(page, 'mode');
    await sleep(600);
    await pressOn(page, /^Normal/);
    await screenIs(page, 'modedetail');
    await sleep(800);
    const categories = (await layer(page)).filter((e) => e.tag === 'button').map((e) => e.name);
    assert.ok(categories.some((n) => /animals/i.test(n)), `categories: ${JSON.stringify(categories)}`);
    assert.ok(await page.$eval('#addlist', (b) => !b.hidden), 'the own-list picker is offered with the categories');
    await pressOn(page, /animals/i);
    await waitState(page, (x) => x.screen === 'game' && x.boardState === BoardActive, 'a board from the categories');
    await closeAdsByKeyboard(page);
    assert.ok(await page.$eval('#addlist', (b) => b.hidden), 'no picker over the board');
    assert.deepEqual(page.errors, []);
  });

  test('arrows and Enter solve a board; found words and the cursor cell are announced', async () => {
    const { page } = tab;
    await sleep(3500);  // the letters fly in; the avatar's speech bubble closes by itself
    const b = await page.evaluate(() => window.wordsearch.dumpBoard());
    const words = placements(b);
    const list = (await layer(page)).filter((e) => e.tag === 'li').map((e) => e.name);
    assert.deepEqual(list.slice().sort(), words.map((w) => w.word.toUpperCase()).sort(), 'the word list is a list of the words');
    for (const [i, w] of words.entries()) {
      await cursorTo(page, w.from);
      await page.keyboard.press('Enter');
      await cursorTo(page, w.to);
      await page.keyboard.press('Enter');
      await sleep(200);
      if (i === 0) {
        await waitState(page, (s) => s.foundWords.length === 1, 'the first word is found');
        await sleep(400);
        const said = await announced(page);
        const shown = w.word.toUpperCase();
        assert.ok(said.includes(`Found ${shown}`), `"Found ${shown}" among ${JSON.stringify(said)}`);
        assert.ok(said.some((t) => /^\S+, row \d+, column \d+/.test(t)), 'the cell under the cursor is said');
        const item = (await layer(page)).find((e) => e.tag === 'li' && e.name.startsWith(w.word.toUpperCase()));
        assert.match(item.name, /found/);
      }
    }
    await waitState(page, (s) => s.boardState === Completed, 'the board completes');
    // The result comes as a dialog, and is announced.
    await sleep(2500);
    const result = await layer(page);
    assert.equal(result[0].role, 'dialog', `the result popup: ${JSON.stringify(result.slice(0, 3))}`);
    const said = await announced(page);
    const heading = result.find((e) => e.tag === 'p').name;
    assert.ok(said.some((t) => t.startsWith(heading)), `the result "${heading}..." is said: ${JSON.stringify(said.slice(-3))}`);
    assert.deepEqual(page.errors, []);
    await tab.ctx.close();
  });
});

// Mean luminance of the game canvas, 0 to 255, over a coarse sample.
const meanLuminance = (page) =>
  page.evaluate(() => {
    const c = document.getElementById('game');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let sum = 0, n = 0;
    for (let i = 0; i < d.length; i += 4 * 97, n++) sum += 0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2];
    return sum / n;
  });

describe('comfort', () => {
  test('a dark system gives the dark theme; text size is chosen with the keyboard', async () => {
    const light = await openPhone(browser);
    await load(light.page, url);
    await sleep(800);
    const lightLum = await meanLuminance(light.page);
    await light.ctx.close();

    const { ctx, page } = await openPhone(browser);
    await page.emulateMediaFeatures([
      { name: 'prefers-color-scheme', value: 'dark' },
      { name: 'prefers-reduced-motion', value: 'reduce' },
    ]);
    await load(page, url);
    await sleep(800);
    const darkLum = await meanLuminance(page);
    assert.ok(darkLum < lightLum - 40, `dark ${darkLum} against light ${lightLum}`);
    await page.screenshot({ path: path.join(site, '.cmake', 'title-dark.png') }).catch(() => {});
    // Reduced motion: the settings screen is in place at once, no slide.
    await pressOn(page, /^Settings$/);
    await screenIs(page, 'setting');
    await pressOn(page, /^Display and sound$/);
    await sleep(600);
    await pressOn(page, /^Text size: Normal$/);
    await page.keyboard.press('Enter');
    await sleep(300);
    assert.ok((await layer(page)).some((e) => e.name === 'Text size: Larger'), 'the larger text is chosen');
    await page.screenshot({ path: path.join(site, '.cmake', 'comfort-dark-larger.png') }).catch(() => {});
    await page.keyboard.press('Escape');
    await sleep(400);
    await page.keyboard.press('Escape');
    await screenIs(page, 'title');
    await sleep(400);
    await page.screenshot({ path: path.join(site, '.cmake', 'title-dark-larger.png') }).catch(() => {});
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });
});

describe('the page', () => {
  test('reloads keep one history guard, so Quit always leaves the page', async () => {
    const { ctx, page } = await openPhone(browser);
    await page.goto(url + 'icon.svg');
    await load(page, url);
    const length = await page.evaluate(() => history.length);
    for (let i = 0; i < 3; i++) await load(page);
    assert.equal(await page.evaluate(() => history.length), length);
    await page.keyboard.press('Escape');
    await sleep(600);
    await pressOn(page, /^Quit$/);
    await page.waitForFunction(() => location.pathname.endsWith('icon.svg'), { timeout: 5000 });
    await ctx.close();
  });

  test('a word list comes in by the file picker and by a drop on the page', async () => {
    const { ctx, page } = await openPhone(browser);
    await load(page, url);
    const dir = mkdtempSync(path.join(os.tmpdir(), 'lists-'));
    const file = path.join(dir, 'Garden.txt');
    writeFileSync(file, 'tulip\ndaisy\nrose\nlily\nfern\nmoss\nsage\nmint\nbasil\nthyme\n');
    const input = await page.$('input[type=file]');
    await input.uploadFile(file);
    await sleep(800);
    const texts = () => page.evaluate(() => window.wordsearch.dumpTree().filter((n) => n.text).map((n) => n.text).join(' | '));
    // First the language of its words, the game's own offered first.
    let report = await texts();
    assert.match(report, /Which language is the list in\? \| "Garden": .* \| English \| Español/);
    await pressOn(page, /^English$/);
    await sleep(500);
    report = await texts();
    assert.match(report, /List added/);
    // Dropped: the same import, with its own name.
    await page.keyboard.press('Escape');
    await sleep(500);
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['oak\nelm\nash\nyew\npine\nfir\nbeech\nbirch\nmaple\nlarch\n'], 'Trees.txt', { type: 'text/plain' }));
      window.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, cancelable: true }));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: data, cancelable: true }));
    });
    await sleep(800);
    await pressOn(page, /^English$/);
    await sleep(500);
    report = await texts();
    assert.match(report, /List added/);
    assert.match(report, /Trees/);
    rmSync(dir, { recursive: true, force: true });
    assert.deepEqual(page.errors, []);
    await ctx.close();
  });

  test('the manifest has an id, a maskable icon and screenshots, all in the site', () => {
    const m = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.ok(m.id);
    assert.ok(m.icons.some((i) => /maskable/.test(i.purpose || '')));
    assert.ok(m.screenshots.length >= 1);
    for (const f of [...m.icons, ...m.screenshots]) assert.ok(existsSync(path.join(site, f.src)), f.src);
  });

  test('a new build reaches a returning player on the next start, whatever the HTTP cache holds', async () => {
    // A host that sends an old Last-Modified and no Cache-Control: the browser may keep
    // its copies for months without asking.
    const copy = mkdtempSync(path.join(os.tmpdir(), 'site-'));
    cpSync(site, copy, { recursive: true, filter: (f) => !f.includes(`${path.sep}.cmake`) });
    const age = (date) => { for (const f of readdirSync(copy)) utimesSync(path.join(copy, f), date, date); };
    age(new Date('2020-01-01T00:00:00Z'));
    const host = await serve(copy, 0, { lastModified: true });
    const { ctx, page } = await openPhone(browser);
    try {
      await load(page, host.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await load(page);
      assert.equal(await page.evaluate(() => window.newBuild), undefined);
      // The next build, months later by its files' dates (and still long ago): another
      // script and another cache name.
      writeFileSync(path.join(copy, 'access.js'), readFileSync(path.join(copy, 'access.js'), 'utf8') + '\nwindow.newBuild = 2;\n');
      writeFileSync(path.join(copy, 'sw.js'), readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(/wordsearch-[0-9a-f]+/, 'wordsearch-next'));
      // A redeploy replaces the compressed copies too; stale ones would still be sent.
      for (const f of ['access.js', 'sw.js']) for (const z of ['.br', '.gz']) rmSync(path.join(copy, f + z), { force: true });
      age(new Date('2020-06-01T00:00:00Z'));
      await load(page);  // finds the new worker, which fills its cache
      await page.waitForFunction(async () => (await caches.keys()).includes('wordsearch-next'), { timeout: 10000 });
      await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10000 });
      await load(page);  // the next start
      assert.equal(await page.evaluate(() => window.newBuild), 2);
    } finally {
      await ctx.close();
      host.server.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

// A player of one language downloads only that language's texts and word lists, and a
// language chosen in Settings arrives before the game shows it.
const allTexts = (page) => page.evaluate(() => window.wordsearch.dumpTree().filter((n) => n.text).map((n) => n.text).join(' | '));

async function tapNode(page, suffix) {
  let at = null;
  for (let i = 0; i < 50 && !at; ++i) {
    at = await page.evaluate((s) => window.wordsearch.find(s), suffix);
    if (!at) await sleep(100);
  }
  assert.ok(at, `nothing to tap at ${suffix}`);
  await sleep(400);  // a screen sliding in takes no taps
  at = await page.evaluate((s) => window.wordsearch.find(s), suffix);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(200);
}

test('a German browser fetches German alone and shows it; Settings brings Spanish', async () => {
  const { ctx, page } = await openPhone(browser);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'de'] });
    Object.defineProperty(navigator, 'language', { get: () => 'de-DE' });
  });
  const fetched = [];
  page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  await load(page, url);
  assert.deepEqual(fetched.filter((p) => /language-/.test(p)), ['/content/language-de.json']);
  assert.deepEqual(await page.evaluate(() => FS.readdir('/content/locale').filter((f) => f.endsWith('.po'))), ['de.po'],
    'the start-up package holds no language but English');
  assert.match(await allTexts(page), /SPIELEN/);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');

  await tapNode(page, 'title/settings');
  await waitState(page, (s) => s.screen === 'setting', 'the settings');
  await tapNode(page, 'language');
  await tapNode(page, 'Item 2');  // after Automatisch and English
  await waitState(page, (s) => s.screen === 'title', 'the title again');
  await page.waitForFunction(() => window.wordsearch.dumpTree().some((n) => n.text === 'JUGAR'), { timeout: 10000 });
  assert.ok(fetched.includes('/content/language-es.json'));
  assert.equal(await page.evaluate(() => localStorage.getItem('wordsearch-language')), 'es');
  assert.ok(await page.evaluate(() => FS.readdir('/content/words/es').includes('animals.txt')), 'its word lists came with it');
  assert.deepEqual(page.errors, []);
  await ctx.close();
});
