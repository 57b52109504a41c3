// Draws the page's icons (a snowy fir under a star on the night sky) as PNG files:
// `node web/icons.mjs DIR` writes icon-192.png and icon-512.png.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const sum = Buffer.alloc(4);
  sum.writeUInt32BE(crc(body));
  return Buffer.concat([len, body, sum]);
};

function icon(size) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; ++x) {
      const u = x / size, v = y / size;
      let c = [11 + 20 * v, 16 + 30 * v, 32 + 50 * v]; // the sky, lighter towards the snow
      if (v > 0.82) c = [232, 238, 252]; // snow
      // Three tiers of the fir, each a triangle, and the trunk.
      for (const [top, bottom, half] of [[0.2, 0.45, 0.17], [0.33, 0.62, 0.25], [0.48, 0.8, 0.33]]) {
        if (v >= top && v <= bottom && Math.abs(u - 0.5) <= (half * (v - top)) / (bottom - top)) {
          const snow = v - top < 0.04 * (1 + Math.abs(u - 0.5) * 4);
          c = snow ? [236, 242, 255] : [24, 110, 60];
        }
      }
      if (v > 0.8 && v <= 0.88 && Math.abs(u - 0.5) < 0.04) c = [90, 60, 35];
      // The star on top.
      const dx = u - 0.5, dy = v - 0.16, r = Math.hypot(dx, dy), a = Math.atan2(dy, dx);
      if (r < 0.07 * (0.55 + 0.45 * Math.cos(5 * a + Math.PI / 2))) c = [255, 214, 90];
      row[1 + x * 3] = c[0];
      row[2 + x * 3] = c[1];
      row[3 + x * 3] = c[2];
    }
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; // bits
  ihdr[9] = 2; // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node web/icons.mjs DIR');
  process.exit(2);
}
for (const size of [192, 512]) fs.writeFileSync(path.join(dir, `icon-${size}.png`), icon(size));
