// Writes a brotli (.br) and a gzip (.gz) copy beside every compressible file of a
// folder, for the server to send to browsers that take them: `node web/precompress.mjs DIR`.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node web/precompress.mjs DIR');
  process.exit(2);
}
const compressible = /\.(wasm|data|mjs|js|html|json|webmanifest|txt|svg|css)$/;
let raw = 0, gz = 0, br = 0;
for (const name of fs.readdirSync(dir, { recursive: true })) {
  const file = path.join(dir, name);
  if (!compressible.test(name) || !fs.statSync(file).isFile()) continue;
  const data = fs.readFileSync(file);
  const g = zlib.gzipSync(data, { level: 9 });
  const b = zlib.brotliCompressSync(data, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
    },
  });
  fs.writeFileSync(`${file}.gz`, g);
  fs.writeFileSync(`${file}.br`, b);
  raw += data.length;
  gz += g.length;
  br += b.length;
}
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
console.log(`precompress: ${mb(raw)} raw, ${mb(gz)} gzip, ${mb(br)} brotli`);
