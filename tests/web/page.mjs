// What the browser tests share: the build folder, chromium, a phone page in a fresh
// profile, waiting for the game, its state, and the keyboard and the accessible layer as a
// player without a pointer meets them.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before } from 'node:test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.SITE || path.join(here, '../../build-web/site');
export const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
};
export const BoardActive = 2;
export const Completed = 3;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function launch() {
  // The sandbox needs user namespaces that root does not get; anyone else keeps it.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A fresh profile (its own storage) with a phone page in it; console and page errors collected.
export async function openPhone(browser, emulate = phone) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.emulate(emulate);
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(e.message));
  return { ctx, page };
}

export async function load(page, url) {
  if (url) await page.goto(url);
  else await page.reload();
  await page.waitForFunction('window.wordsearchReady === true && window.wordsearch.firstDrawnAt() > 0', { timeout: 30000 });
}

export const state = (page) => page.evaluate(() => window.wordsearch.dumpState());

export async function waitState(page, check, what, timeout = 10000) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (check(s)) return s;
    await sleep(100);
  }
  assert.fail(`${what}: state stayed ${JSON.stringify(s)}`);
}

// Start and end cells of every placed word, in the order of the word list.
export function placements(b) {
  return b.usedWords.map((word) => {
    const p = b.wordPlacements.find((q) => q.word === word);
    const [row, col] = p.startingPosition.split('-').map(Number);
    const last = [...p.word].length - 1;
    return { word, from: [row, col], to: [row + last * p.verticalDirection, col + last * p.horizontalDirection] };
  });
}

// ---- the accessible layer

// Every element of the layer: tag, role, name (label or text), focused, checked.
export const layer = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#access *')].map((e) => ({
      tag: e.tagName.toLowerCase(),
      role: e.getAttribute('role') || '',
      name: e.getAttribute('aria-label') || e.textContent,
      text: e.textContent,
      focused: document.activeElement === e,
      checked: e.getAttribute('aria-checked'),
    })));
export const announced = (page) => page.evaluate(() => window.wordsearchAccess.said());
const focusedName = (page) =>
  page.evaluate(() => (document.activeElement.closest('#access') ? document.activeElement.textContent : ''));

// Tab until the focused control's name matches, as a keyboard player looks for a button.
export async function focusOn(page, name, tries = 40) {
  let seen = [];
  for (let i = 0; i < tries; i++) {
    const now = await focusedName(page);
    if (name.test(now)) return now;
    seen.push(now);
    await page.keyboard.press('Tab');
    await sleep(70);
  }
  assert.fail(`no control named ${name} among ${JSON.stringify([...new Set(seen)])}`);
}

export async function pressOn(page, name) {
  await focusOn(page, name);
  await page.keyboard.press('Enter');
  await sleep(250);
}

// Advertisements (the desktop's stand-ins) come at random placements: one on screen is
// watched until it can be closed, then closed with the keyboard.
export async function closeAdsByKeyboard(page) {
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const tree = await page.evaluate(() => window.wordsearch.dumpTree());
    if (!tree.some((n) => /^overlay\/[^/]+\//.test(n.path))) return;
    if (tree.some((n) => n.interactable && /^overlay\/.*\/(close|done)$/.test(n.path))) await pressOn(page, /close|done|skip/i);
    else await sleep(300);
  }
  assert.fail('an advertisement stayed on the screen');
}

// The grid's cell under the keyboard cursor, from what the layer says of it.
export async function cursorCell(page) {
  const grid = (await layer(page)).find((e) => e.role === 'application');
  const m = grid && /row (\d+), column (\d+)/.exec(grid.text);
  return m ? [Number(m[1]) - 1, Number(m[2]) - 1] : null;
}

// Moves the cursor to a cell with the arrows.
export async function cursorTo(page, [row, col]) {
  let at = await cursorCell(page);
  if (!at) {
    await page.keyboard.press('ArrowRight');  // the first arrow only shows the cursor
    await sleep(80);
    at = await cursorCell(page);
  }
  assert.ok(at, 'the cursor is on the board');
  const keys = [];
  for (let r = at[0]; r < row; r++) keys.push('ArrowDown');
  for (let r = at[0]; r > row; r--) keys.push('ArrowUp');
  for (let c = at[1]; c < col; c++) keys.push('ArrowRight');
  for (let c = at[1]; c > col; c--) keys.push('ArrowLeft');
  for (const k of keys) await page.keyboard.press(k);
  await sleep(80);
  assert.deepEqual(await cursorCell(page), [row, col]);
}

// Serves the site and starts one browser for a test file: ready(browser, url) before its
// tests, both closed after them.
export function hostSite(ready) {
  let server;
  let browser;
  before(async () => {
    assert.ok(existsSync(path.join(site, 'index.html')), `no build in ${site}: run scripts/web --test-hooks`);
    const served = await serve(site);
    server = served.server;
    browser = await launch();
    ready(browser, served.url);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}
