// A static file server for the browser build on 127.0.0.1, for scripts/web --serve and
// the browser tests. A file with a compressed copy beside it (name.br, name.gz) is sent
// as that copy to a browser that accepts it, with Content-Encoding and Vary headers, as
// README's "In a browser" asks of any host.  node tests/web/serve.mjs DIR [PORT]
import http from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves root; resolves to {server, url}. Paths never leave root. isolated: the page is
// cross-origin isolated, which gives it a finer clock (for the figures). lastModified: as
// a plain static host does (python's http.server): the file's date, no Cache-Control, and
// 304 to a request that has it already.
export async function serve(root, port = 0, { isolated = false, lastModified = false } = {}) {
  const extra = isolated ? { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' } : {};
  const base = path.resolve(root);
  const server = http.createServer(async (req, res) => {
    let p;
    try {
      p = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(base, path.normalize(p));
    if (!file.startsWith(base + path.sep) || file.includes(`${path.sep}.`)) {
      res.writeHead(404).end();
      return;
    }
    const accepted = String(req.headers['accept-encoding'] || '');
    const headers = {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache',
      vary: 'accept-encoding',
      ...extra,
    };
    let body = null;
    for (const [suffix, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
      if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
      try {
        body = await readFile(file + suffix);
        headers['content-encoding'] = encoding;
        break;
      } catch {}
    }
    try {
      body = body || (await readFile(file));
    } catch {
      res.writeHead(404).end();
      return;
    }
    if (lastModified) {
      delete headers['cache-control'];
      const date = new Date(Math.floor((await stat(file)).mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (since >= date.getTime()) {
        res.writeHead(304).end();
        return;
      }
      headers['last-modified'] = date.toUTCString();
    }
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { url } = await serve(process.argv[2] || 'build-web/site', Number(process.argv[3] || 8080));
  console.log(`Serving ${url} (Ctrl-C stops)`);
}
