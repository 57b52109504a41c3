// The web build in headless Chromium: the main menu on screen (a screenshot), a
// touch drag in the story night moves the player, and a stored value is there
// after a reload with the same browser profile.
//   node web/check-browser.mjs [BUILD_WEB_DIR] [OUT_DIR]
// Chromium is driven over its DevTools pipe; the page is served by web/serve.mjs.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || 'build/web');
const outDir = path.resolve(process.argv[3] || 'build/web-check');
fs.mkdirSync(outDir, { recursive: true });
const browser = process.env.CHROMIUM || 'chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const children = [];
const cleanup = () => {
  for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
};
process.on('exit', cleanup);
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) ++failures;
};

// ---- the server
async function serve() {
  const s = spawn(process.execPath, [path.join(here, 'serve.mjs'), webDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  children.push(s);
  const url = await new Promise((resolve, reject) => {
    let text = '';
    s.stdout.on('data', (d) => {
      text += d;
      const m = /on (http:\/\/[^\s]+)/.exec(text);
      if (m) resolve(m[1]);
    });
    s.on('exit', () => reject(new Error('the server stopped')));
  });
  return url;
}

// ---- Chromium over --remote-debugging-pipe (fd 3 in, fd 4 out, NUL-separated JSON)
function launch(profile) {
  const c = spawn(browser, ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--window-size=1280,720', '--no-first-run',
    '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required', 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  children.push(c);
  let stderr = '';
  c.stderr.on('data', (d) => (stderr += d));
  let id = 0;
  const waiting = new Map();
  const listeners = [];
  let buf = '';
  c.stdio[4].on('data', (d) => {
    buf += d;
    let k;
    while ((k = buf.indexOf('\0')) >= 0) {
      const msg = JSON.parse(buf.slice(0, k));
      buf = buf.slice(k + 1);
      if (msg.id && waiting.has(msg.id)) {
        const { resolve, reject } = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) reject(new Error(`${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of listeners) l(msg);
      }
    }
  });
  // A browser that goes away fails every call still waiting, with what it said.
  c.on('exit', (code, signal) => {
    const why = new Error(`chromium exited (${signal || code}): ${stderr.trim().split('\n').slice(-5).join(' | ')}`);
    for (const { reject } of waiting.values()) reject(why);
    waiting.clear();
  });
  const send = (method, params = {}, sessionId) =>
    new Promise((resolve, reject) => {
      const m = { id: ++id, method, params };
      if (sessionId) m.sessionId = sessionId;
      // No call may hang the check: a page being replaced can leave one unanswered.
      const timer = setTimeout(() => {
        if (!waiting.delete(m.id)) return;
        reject(new Error(`${method}: no answer in 20 s`));
      }, 20000);
      waiting.set(m.id, {
        resolve: (v) => (clearTimeout(timer), resolve(v)),
        reject: (e) => (clearTimeout(timer), reject(e)),
      });
      c.stdio[3].write(JSON.stringify(m) + '\0');
    });
  return { process: c, send, on: (f) => listeners.push(f), stderr: () => stderr };
}

async function openPage(cdp) {
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const page = {
    logs: [],
    send: (m, p) => cdp.send(m, p, sessionId),
  };
  cdp.on((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled')
      page.logs.push(msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    if (msg.method === 'Runtime.exceptionThrown') page.logs.push(`exception: ${msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text}`);
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  page.eval = async (expression) => {
    const r = await page.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  };
  // Waits for a console line matching re (printed after `from`), or fails after ms.
  page.waitLog = async (re, ms, from = 0) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const hit = page.logs.slice(from).find((l) => re.test(l));
      if (hit) return hit;
    }
    return null;
  };
  page.console = async (line, re, ms = 10000) => {
    const from = page.logs.length;
    await page.eval(`window.yolkaConsole(${JSON.stringify(line)})`);
    return page.waitLog(re, ms, from);
  };
  page.load = async (url, ms = 90000) => {
    const from = page.logs.length;
    await page.send('Page.navigate', { url });
    await sleep(500);
    for (const end = Date.now() + ms; Date.now() < end; await sleep(200)) {
      if (await page.eval('typeof window.yolkaConsole === "function"').catch(() => false)) break;
    }
    // The first frames: the renderer is up once it says which GL it got.
    return page.waitLog(/GL_RENDERER/, 30000, from);
  };
  return page;
}

// ---- a PNG's pixels, to tell a drawn screen from an empty one
function pngStats(buffer) {
  let pos = 8;
  let width = 0, height = 0, bpp = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      bpp = { 2: 3, 6: 4 }[data[9]] || 0;
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  if (!bpp) return { width, height, colours: 0, bright: 0 };
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const img = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? img[y * stride + x - bpp] : 0;
      const b = y > 0 ? img[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? img[(y - 1) * stride + x - bpp] : 0;
      let v = src[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      img[y * stride + x] = v & 255;
    }
  }
  const colours = new Set();
  let bright = 0;
  for (let i = 0; i < img.length; i += bpp) {
    colours.add((img[i] << 16) | (img[i + 1] << 8) | img[i + 2]);
    if (img[i] + img[i + 1] + img[i + 2] > 600) ++bright;
  }
  return { width, height, colours: colours.size, bright };
}

async function screenshot(page, file) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  const png = Buffer.from(data, 'base64');
  fs.writeFileSync(file, png);
  return pngStats(png);
}

const where = async (page) => {
  const line = await page.console('where', /^at -?\d/);
  const m = line && /^at (-?[\d.e+-]+),(-?[\d.e+-]+),(-?[\d.e+-]+) yaw (-?[\d.e+-]+)/.exec(line);
  return m ? { p: [Number(m[1]), Number(m[2]), Number(m[3])], yaw: Number(m[4]), line } : null;
};

async function drag(page, from, to, steps = 30, ms = 1200) {
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(...from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t) });
    await sleep(ms / steps);
  }
  // Held at the end for a moment, as a thumb would.
  for (let i = 0; i < 10; ++i) {
    await page.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(...to) });
    await sleep(100);
  }
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// ---- the checks
const started = Date.now();
const url = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yolka-chromium-'));
try {
  const cdp = launch(profile);
  await cdp.send('Browser.getVersion').then((v) => console.log(`browser: ${v.product}`));
  const page = await openPage(cdp);

  // 0. The file server gives nothing outside its folder.
  const outside = await fetch(`${url}..%2f..%2f..%2fetc%2fpasswd`).then((r) => r.status).catch(() => 0);
  const dotted = await fetch(new URL('/%2e%2e/%2e%2e/etc/passwd', url)).then((r) => r.status).catch(() => 0);
  check(outside === 404 && dotted === 404, `the server refuses paths outside its folder (${outside}, ${dotted})`);

  // 1. The main menu, drawn.
  const gl = await page.load(`${url}?scene=menu`);
  check(gl !== null, `the page loads and renders (${gl || 'no GL_RENDERER line'})`);
  await sleep(3000);
  const shot = await screenshot(page, path.join(outDir, 'menu.png'));
  check(shot.colours > 30 && shot.bright > 200,
    `the main menu is on screen: ${path.join(outDir, 'menu.png')} (${shot.width}x${shot.height}, ${shot.colours} colours)`);

  // 2. A stored value, kept over a reload with the same profile.
  const token = `kept-${Date.now()}`;
  const set = await page.console(`prefs set string web.check ${token}`, /./, 3000);
  console.log(`     (stored ${token}${set ? ': ' + set : ''})`);
  await sleep(3500); // the page writes to IndexedDB every two seconds
  await page.load(`${url}?scene=menu`);
  const got = await page.console('prefs get web.check', /^web\.check /);
  check(got !== null && got.includes(token), `a stored value survives a reload (after the reload: ${got})`);

  // 3. The story night: a touch drag on the move stick walks the player.
  const village = await page.load(`${url}?scene=village`);
  check(village !== null, 'the story night loads');
  await sleep(2000);
  const before = await where(page);
  await drag(page, [200, 560], [200, 420]);
  const after = await where(page);
  const moved = before && after ? Math.hypot(after.p[0] - before.p[0], after.p[2] - before.p[2]) : 0;
  check(moved > 0.5, `a touch drag moves the player ${moved.toFixed(2)} m (${before?.line} -> ${after?.line})`);
  await screenshot(page, path.join(outDir, 'village.png'));

  const errors = page.logs.filter((l) => /^exception|Aborted|RuntimeError/.test(l));
  check(errors.length === 0, `no exceptions in the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
  fs.writeFileSync(path.join(outDir, 'console.txt'), page.logs.join('\n') + '\n');
} catch (e) {
  check(false, `the browser checks ran: ${e.message}`);
} finally {
  cleanup();
  await sleep(300); // the browser's last writes
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  } catch {}
}
console.log(`check-browser: ${failures ? failures + ' failed' : 'all passed'} in ${((Date.now() - started) / 1000).toFixed(0)} s`);
process.exit(failures ? 1 : 0);
