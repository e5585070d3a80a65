// Paints the page's home-screen icons (PNG, 192 and 512 pixels): the tile of icon.svg,
// a capsule over a row of letters, drawn with plain shapes.  node make-icons.mjs DIR
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}
// Signed distance to a rounded rectangle (negative inside).
function roundRect(px, py, x, y, w, h, r) {
  const qx = Math.abs(px - (x + w / 2)) - (w / 2 - r);
  const qy = Math.abs(py - (y + h / 2)) - (h / 2 - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}
// maskable: the background fills the square and the tile shrinks into the middle 80 %
// circle that every launcher's mask keeps.
function paint(size, maskable = false) {
  const k = size / 512;
  const rgba = Buffer.alloc(size * size * 4);
  const s = maskable ? 0.7 : 1;
  const inner = (d) => (x, y) => d((x - 256) / s + 256, (y - 256) / s + 256) * s;
  const layers = [
    [[0x2b, 0x33, 0x4f], (x, y) => roundRect(x, y, 0, 0, 512, 512, maskable ? 0 : 112)],
    [[0xf4, 0xf1, 0xea], inner((x, y) => roundRect(x, y, 56, 56, 400, 400, 64))],
    [[0x7f, 0xd1, 0xae], inner((x, y) => roundRect(x, y, 84, 212, 344, 88, 44))],
  ];
  // Letters as small rounded blocks in a 3 x 3 grid.
  for (const cy of [136, 256, 376])
    for (const cx of [136, 256, 376])
      layers.push([[0x2b, 0x33, 0x4f], inner((x, y) => roundRect(x, y, cx - 22, cy - 26, 44, 52, 10))]);
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const x = (px + 0.5) / k, y = (py + 0.5) / k;
      let r = 0, g = 0, b = 0, a = 0;
      for (const [c, d] of layers) {
        const cover = Math.min(1, Math.max(0, 0.5 - d(x, y) * k));
        if (cover <= 0) continue;
        r = c[0] * cover + r * (1 - cover);
        g = c[1] * cover + g * (1 - cover);
        b = c[2] * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
      }
      const o = (py * size + px) * 4;
      rgba[o] = Math.round(a > 0 ? r / Math.max(a, 1e-6) : 0);
      rgba[o + 1] = Math.round(a > 0 ? g / Math.max(a, 1e-6) : 0);
      rgba[o + 2] = Math.round(a > 0 ? b / Math.max(a, 1e-6) : 0);
      rgba[o + 3] = Math.round(a * 255);
    }
  }
  return png(size, rgba);
}
const dir = process.argv[2] || '.';
for (const size of [192, 512]) writeFileSync(`${dir}/icon-${size}.png`, paint(size));
writeFileSync(`${dir}/icon-maskable-512.png`, paint(512, true));
