// Writes one file per language the game speaks besides English, holding its texts and word
// lists: content/language-<code>.json in the site, {"<path in content>": "<text>", ...}.
// The start-up package leaves them out; the page fetches the player's one before the game
// starts (pre.js), so a player downloads only their own language.
//   node web/language-bundles.mjs CONTENT SITE
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [content, site] = process.argv.slice(2);
if (!content || !site) {
  console.error('usage: node web/language-bundles.mjs CONTENT SITE');
  process.exit(2);
}
const catalog = JSON.parse(readFileSync(path.join(content, 'catalog.json'), 'utf8'));
mkdirSync(path.join(site, 'content'), { recursive: true });
for (const language of catalog.languages || []) {
  const files = {};
  const catalogFile = `locale/${language.code}.po`;
  files[catalogFile] = readFileSync(path.join(content, catalogFile), 'utf8');
  for (const name of readdirSync(path.join(content, language.wordsFolder)).sort()) {
    // What the start-up package leaves out of every folder (web/WebBuild.cmake).
    if (!name.endsWith('.txt') || name.endsWith('dictionary_shortfalls.txt')) continue;
    const rel = `${language.wordsFolder}/${name}`;
    files[rel] = readFileSync(path.join(content, rel), 'utf8');
  }
  writeFileSync(path.join(site, 'content', `language-${language.code}.json`), JSON.stringify(files));
}
