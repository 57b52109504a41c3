// The static server (web/serve.mjs) under node's test runner: `node --test web/tests/`.
// It runs as a child process, as scripts/web.sh runs it, so a crash shows as a dead
// server and its open files can be counted. Run by root, it gives up root's right to
// read past file modes (it stays root, so it can read a checkout in a private folder),
// so that a file without read permission is unreadable to it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.join(here, '..', 'serve.mjs');
const root = os.userInfo().uid === 0;

let dir, server, base, port;
const big = Buffer.alloc(4 << 20, 'x'); // several reads' worth: a download left half-way holds the file open

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'yolka-serve-'));
  fs.chmodSync(dir, 0o755);
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(dir, 'app.mjs'), 'export const x = 1;\n'.repeat(200));
  fs.writeFileSync(path.join(dir, 'app.mjs.gz'), zlib.gzipSync(fs.readFileSync(path.join(dir, 'app.mjs'))));
  fs.writeFileSync(path.join(dir, 'app.mjs.br'), zlib.brotliCompressSync(fs.readFileSync(path.join(dir, 'app.mjs'))));
  fs.writeFileSync(path.join(dir, 'game.0123456789ab.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(dir, 'big.data'), big);
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'not for you');
  fs.writeFileSync(path.join(dir, 'gone.txt'), 'here at the start');
  fs.writeFileSync(path.join(dir, '.hidden'), 'dot file');
  const cmd = root
    ? ['setpriv', ['--bounding-set=-dac_override,-dac_read_search', process.execPath, serveScript, dir, '--port', '0']]
    : [process.execPath, [serveScript, dir, '--port', '0']];
  server = spawn(cmd[0], cmd[1], { stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderr.on('data', () => {}); // its log lines for refused files
  base = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /on (http:\/\/[^\s]+)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  port = Number(new URL(base).port);
  fs.chmodSync(path.join(dir, 'secret.txt'), 0o000);
  fs.rmSync(path.join(dir, 'gone.txt'));
});

after(() => {
  server?.kill();
  fs.rmSync(dir, { recursive: true, force: true });
});

// A request with the path sent exactly as written (fetch would tidy away the dots).
function raw(method, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: rawPath, headers, agent: false }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const alive = async () => assert.equal((await raw('GET', '/index.html')).status, 200, 'the server still answers');

test('listens on 127.0.0.1 unless told otherwise', () => {
  assert.match(base, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

test('answers GET and HEAD only', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    const r = await raw(method, '/index.html');
    assert.equal(r.status, 405, method);
    assert.equal(r.headers.allow, 'GET, HEAD');
  }
  const head = await raw('HEAD', '/big.data');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], String(big.length));
  assert.equal(head.body.length, 0);
});

test('serves nothing outside its folder, in any spelling, nor dot files', async () => {
  for (const p of ['/../../../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2f..%2fetc%2fpasswd',
    '/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd', '/..\\..\\etc\\passwd', '/..%5c..%5cetc%5cpasswd', '/index.html%00.txt',
    '/%252e%252e/etc/passwd', '//etc/passwd', '/.hidden', '/nothing-here']) {
    const r = await raw('GET', p);
    assert.ok(r.status === 404 || r.status === 400, `${p}: ${r.status}`);
    assert.ok(!r.body.toString().includes('root:'), p);
  }
  assert.equal((await raw('GET', '/%zz')).status, 400);
});

test('serves the compressed copy the browser takes, with validators and caching by name', async () => {
  const plain = fs.readFileSync(path.join(dir, 'app.mjs'));
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: (b) => zlib.brotliDecompressSync(b) },
    { accept: 'gzip', encoding: 'gzip', decode: (b) => zlib.gunzipSync(b) },
    { accept: '', encoding: undefined, decode: (b) => b },
  ];
  for (const c of cases) {
    const r = await raw('GET', '/app.mjs', c.accept ? { 'accept-encoding': c.accept } : {});
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
    assert.match(r.headers['content-type'], /javascript/);
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.deepEqual(c.decode(r.body), plain, c.accept);
    assert.ok(r.headers.etag && r.headers['last-modified']);
    assert.equal(r.headers['cache-control'], 'no-cache');
    // Revalidated: nothing to send again.
    const again = await raw('GET', '/app.mjs', { 'accept-encoding': c.accept, 'if-none-match': r.headers.etag });
    assert.equal(again.status, 304, c.accept);
  }
  const wasm = await raw('GET', '/game.0123456789ab.wasm');
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  assert.equal(wasm.headers['cache-control'], 'public, max-age=31536000, immutable');
  assert.equal(wasm.headers['x-content-type-options'], 'nosniff');
  assert.equal((await raw('GET', '/')).body.toString(), '<!doctype html><title>t</title>');
});

test('a reversed or odd range gets the whole file, and the server goes on', async () => {
  for (const range of ['bytes=100-50', 'bytes=-5', 'bytes=abc', `bytes=${big.length + 10}-`]) {
    const r = await raw('GET', '/big.data', { range });
    assert.equal(r.status, 200, range);
    assert.equal(r.body.length, big.length, range);
  }
  await alive();
});

test('an unreadable or vanished file is refused, and the server goes on', async () => {
  const gone = await raw('GET', '/gone.txt');
  assert.equal(gone.status, 404);
  await alive();
  const secret = await raw('GET', '/secret.txt');
  assert.equal(secret.status, 403);
  assert.ok(!secret.body.toString().includes('not for you'));
  assert.equal((await raw('HEAD', '/secret.txt')).status, 403);
  await alive();
});

// The server's open descriptors, from /proc (Linux).
const openFiles = () => fs.readdirSync(`/proc/${server.pid}/fd`).length;
const settle = async (limit) => {
  let n = openFiles();
  for (let i = 0; i < 50 && n > limit; ++i) {
    await new Promise((r) => setTimeout(r, 100));
    n = openFiles();
  }
  return n;
};

test('downloads left half-way close their files', async () => {
  await alive();
  const baseline = await settle(0);
  // One by one, each client reads the start of a large file and goes away.
  for (let i = 0; i < 300; ++i) {
    await new Promise((resolve) => {
      const s = net.connect(port, '127.0.0.1', () => s.write('GET /big.data HTTP/1.1\r\nHost: x\r\n\r\n'));
      s.once('data', () => {
        s.destroy();
        resolve();
      });
      s.on('error', resolve);
    });
  }
  const left = await settle(baseline + 5);
  assert.ok(left <= baseline + 5, `${left - baseline} descriptors still open after 300 aborted downloads`);
  await alive();
});
