// Writes a brotli (name.br) and a gzip (name.gz) copy beside every file of the site
// folder, for hosts that send a file's compressed copy to browsers that accept it
// (README, "In a browser").  node web/compress.mjs SITE
import { readdir, readFile, stat, unlink, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/compress.mjs SITE');
  process.exit(2);
}

const copies = [
  ['.br', (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
  ['.gz', (b) => gzipSync(b, { level: 9 })],
];
const isCopy = (name) => copies.some(([suffix]) => name.endsWith(suffix));

async function walk(folder) {
  const names = new Set(await readdir(folder));
  for (const name of names) {
    const file = path.join(folder, name);
    const info = await stat(file);
    if (info.isDirectory()) {
      await walk(file);
      continue;
    }
    if (isCopy(name)) {
      // A copy whose file is gone would be served for nothing.
      if (!names.has(name.slice(0, name.lastIndexOf('.')))) await unlink(file);
      continue;
    }
    let body = null;
    for (const [suffix, compress] of copies) {
      const copy = await stat(file + suffix).catch(() => null);
      if (copy && copy.mtimeMs >= info.mtimeMs) continue;
      body = body || (await readFile(file));
      await writeFile(file + suffix, compress(body));
    }
  }
}

await walk(site);
