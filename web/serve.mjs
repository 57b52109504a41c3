// The static server for build/web/: `node web/serve.mjs [DIR] [--port N] [--host ADDR]`.
// It listens on 127.0.0.1 unless another address is asked for (0.0.0.0 lets a
// phone on the same network open the page). sirv serves the files found under DIR
// when the server starts (nothing else is reachable), the brotli or gzip copy
// beside a file where the browser takes it, with ETag and Last-Modified; names
// that carry their content's hash are cached for a year, the rest revalidated.
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import sirv from 'sirv';

// A hashed name: yolka.3f9a0c2d1b.wasm (the build writes them, see scripts/web.sh).
const hashed = /\.[0-9a-f]{10,}\.[a-z0-9]+$/;

// sirv streams with a bare .pipe(): an unreadable file would throw out of the
// server, and a client that leaves would keep the file open. Its stream is taken
// over here: the status waits until the file is open (403 or 500 if it cannot be),
// and either side closing or failing closes both.
function guard(req, res) {
  const writeHead = res.writeHead.bind(res);
  let head = null;
  res.writeHead = (...args) => {
    head = args;
    return res;
  };
  const sendHead = () => {
    res.writeHead = writeHead;
    if (head) writeHead(...head);
    head = null;
  };
  const end = res.end.bind(res);
  res.end = (...args) => {
    if (head) sendHead();
    return end(...args);
  };
  res.on('pipe', (file) => {
    // Either side closing or failing closes both (what stream.pipeline does; sirv has
    // already piped, and data flows only once the file is open).
    res.once('close', () => file.destroy());
    const failed = (err) => {
      res.writeHead = writeHead;
      head = null;
      const code = err.code === 'EACCES' || err.code === 'EPERM' ? 403 : err.code === 'ENOENT' ? 404 : 500;
      console.error(`serve: ${req.url}: ${err.code || err.message}`);
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' }).end({ 403: 'forbidden', 404: 'not found' }[code] || 'error');
    };
    file.once('error', failed);
    file.once('ready', () => {
      file.off('error', failed);
      file.once('error', (err) => {
        console.error(`serve: ${req.url}: ${err.message}`);
        res.destroy(err);
      });
      sendHead();
      if (req.method === 'HEAD') {
        file.unpipe(res);
        file.destroy();
        res.end();
      }
    });
  });
}

export function createServer(dir) {
  const files = sirv(path.resolve(dir), {
    dev: false, // the file list is read once: only what was there at the start is served
    etag: true,
    gzip: true,
    brotli: true,
    extensions: ['html'],
    dotfiles: false,
    setHeaders(res, pathname) {
      res.setHeader('Cache-Control', hashed.test(pathname) ? 'public, max-age=31536000, immutable' : 'no-cache');
      res.setHeader('X-Content-Type-Options', 'nosniff');
      // The page's own service worker may control the whole site.
      if (pathname === '/sw.js') res.setHeader('Service-Worker-Allowed', '/');
    },
    onNoMatch(req, res) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
    },
  });
  return http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    // Traversal in any spelling (.., encoded dots or slashes, backslashes, NUL) is refused outright.
    if (name.split(/[\\/]/).includes('..') || name.includes('\0') || name.includes('\\')) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
      return;
    }
    // Whole files only: sirv's ranges are parsed loosely (a reversed one throws).
    delete req.headers.range;
    guard(req, res);
    try {
      files(req, res);
    } catch (err) {
      console.error(`serve: ${req.url}: ${err.message}`);
      if (!res.headersSent) res.writeHead(500).end();
      else res.destroy();
    }
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const argv = process.argv.slice(2);
  let dir = 'build/web';
  let port = 8080;
  let host = '127.0.0.1';
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--port') port = Number(argv[++i]);
    else if (argv[i] === '--host') host = argv[++i];
    else dir = argv[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: --port takes a number from 0 to 65535');
    process.exit(2);
  }
  const server = createServer(dir);
  server.listen(port, host, () => {
    const { port: p } = server.address();
    console.log(`serve: ${path.resolve(dir)} on http://${host}:${p}/`);
  });
}
