// A small static file server for build/web/: `node web/serve.mjs [DIR] [--port N] [--host ADDR]`.
// It listens on 127.0.0.1 unless another address is asked for (0.0.0.0 lets a
// phone on the same network open the page). Only files under DIR are served.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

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
const root = fs.realpathSync(path.resolve(dir));
const types = {
  '.html': 'text/html; charset=utf-8', '.mjs': 'text/javascript', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

const server = http.createServer((req, res) => {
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
  if (name.endsWith('/')) name += 'index.html';
  // Resolved, links followed, and still inside the folder: nothing else is reachable.
  let file;
  try {
    file = fs.realpathSync(path.join(root, path.normalize(name)));
  } catch {
    res.writeHead(404).end('not found');
    return;
  }
  if ((file !== root && !file.startsWith(root + path.sep)) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end('not found');
    return;
  }
  res.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': fs.statSync(file).size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(file).pipe(res);
});
server.listen(port, host, () => {
  const { port: p } = server.address();
  console.log(`serve: ${root} on http://${host}:${p}/`);
});
