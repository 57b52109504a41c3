// Starts the game in the page: the game's wasm and data file download at once (the
// page preloads them) while the navigation module starts, under a loading bar that
// follows the bytes; saved preferences on IndexedDB, audio on the first tap, pause
// while hidden (the game sees the page's visibility as its window being shown or hidden).
import * as core from '@recast-navigation/core';
import * as generators from '@recast-navigation/generators';
import { createNav } from './nav.mjs';
import createYolka from './yolka.mjs';

// The big files' names (with their content's hash) and sizes, written by scripts/web.sh.
const files = /*FILES*/ { wasm: { name: 'yolka.wasm', size: 0 }, data: { name: 'yolka.data', size: 0 } } /*END*/;

const status = document.getElementById('status');
const fill = document.getElementById('fill');
const loading = document.getElementById('loading');
const canvas = document.getElementById('canvas');
const landscape = document.getElementById('landscape');
landscape.addEventListener('click', () => landscape.classList.add('dismissed'));

const progress = (fraction, text) => {
  fill.style.width = `${Math.round(Math.max(0, Math.min(1, fraction)) * 100)}%`;
  if (text) status.textContent = text;
};
const failed = (what) => {
  status.textContent = `Не удалось запустить игру / The game could not start: ${what}`;
  console.error(`yolka: ${what}`);
};

// The browser lets sound start only after a gesture: every audio context made
// by the game is resumed on the first tap, click or key.
const contexts = [];
for (const name of ['AudioContext', 'webkitAudioContext']) {
  const Base = window[name];
  if (!Base) continue;
  window[name] = class extends Base {
    constructor(...args) {
      super(...args);
      contexts.push(this);
    }
  };
}
const resumeAudio = () => {
  for (const c of contexts) if (c.state === 'suspended') c.resume();
};
for (const type of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(type, resumeAudio, true);

// No page scrolling, zooming or text selection under the fingers.
document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
document.addEventListener('gesturestart', (e) => e.preventDefault());
document.addEventListener('dblclick', (e) => e.preventDefault());
// A turned phone changes the viewport a moment after the event: tell the game again.
screen.orientation?.addEventListener('change', () => setTimeout(() => window.dispatchEvent(new Event('resize')), 250));
window.addEventListener('orientationchange', () => setTimeout(() => window.dispatchEvent(new Event('resize')), 250));

// Flags from the address, for tools and checks: ?scene=village&resolution=1280x720.
const query = new URLSearchParams(location.search);
const args = ['--data-dir', '/data/yolka', '--layouts', '/yolka/layouts'];
for (const flag of ['scene', 'resolution', 'frames']) {
  const value = query.get(flag);
  if (value && /^[A-Za-z0-9_.x-]{1,40}$/.test(value)) args.push(`--${flag}`, value);
}
// ?lang=ru or ?lang=en: the texts' language for this visit (the player's own choice otherwise).
const lang = query.get('lang');
if (lang === 'ru' || lang === 'en') {
  args.push('--lang', lang);
  document.documentElement.lang = lang;
}

let game = null;
let syncing = false;
let pending = false;
// Saved preferences live in the in-memory file system; IndexedDB keeps them.
const persist = () => {
  if (!game) return;
  if (syncing) {
    pending = true;
    return;
  }
  syncing = true;
  game.FS.syncfs(false, (err) => {
    syncing = false;
    if (err) console.error('yolka: saving to IndexedDB failed', err);
    if (pending) {
      pending = false;
      persist();
    }
  });
};

// A whole file, its bytes counted as they arrive (decoded: the raw size is the total).
const received = { wasm: 0, data: 0 };
const showBytes = () => {
  const total = files.wasm.size + files.data.size;
  if (total > 0) progress(0.05 + 0.85 * ((received.wasm + received.data) / total));
};
async function download(which) {
  const res = await fetch(files[which].name);
  if (!res.ok) throw new Error(`${files[which].name}: HTTP ${res.status}`);
  const reader = res.body.getReader();
  const parts = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    received[which] += value.length;
    showBytes();
  }
  const out = new Uint8Array(received[which]);
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out.buffer;
}

// One tab owns the saves: a second tab of the game waits, and says so, until the first
// one closes (then it starts with what the first one stored). The lock is the browser's
// own and goes with the tab that holds it.
async function ownSaves() {
  if (!navigator.locks) return; // a browser without Web Locks cannot tell its tabs apart
  const forever = new Promise(() => {});
  const got = await new Promise((resolve) => {
    navigator.locks.request('yolka-saves', { ifAvailable: true }, (lock) => {
      resolve(lock !== null);
      return lock ? forever : undefined;
    });
  });
  if (got) return;
  window.yolkaWaitingForTab = true;
  status.textContent =
    'Игра уже открыта в другой вкладке: она запустится здесь, когда та закроется. / ' +
    'The game is open in another tab: it starts here once that tab is closed.';
  console.info('yolka: the game is open in another tab; waiting for it to close');
  await new Promise((resolve) => {
    navigator.locks.request('yolka-saves', () => {
      resolve();
      return forever;
    });
  });
  window.yolkaWaitingForTab = false;
  status.textContent = 'Загрузка… / Loading…';
}

// A phone goes full screen (and sideways) at the first tap, where the browser lets it.
const fullScreen = (e) => {
  if (e.pointerType !== 'touch') return;
  document.removeEventListener('pointerdown', fullScreen, true);
  const page = document.documentElement;
  if (document.fullscreenElement || !page.requestFullscreen) return;
  page
    .requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation?.lock?.('landscape'))
    .catch(() => {});
};
document.addEventListener('pointerdown', fullScreen, true);

try {
  // WebGL 2 or nothing: say so plainly instead of failing deep inside the game.
  if (!document.createElement('canvas').getContext('webgl2')) {
    throw new Error('this browser has no WebGL 2 (try a current Chrome, Firefox or Safari, with hardware acceleration on)');
  }
  progress(0.05, 'Загрузка… / Loading…');
  const wasm = download('wasm');
  const [data, nav] = await Promise.all([
    download('data'),
    core.init().then(() => createNav(core, generators)),
    ownSaves(),
  ]);
  progress(0.92, 'Запуск… / Starting…');
  game = await createYolka({
    canvas,
    arguments: args,
    yolkaNav: nav,
    // The bytes fetched above, not a second download.
    instantiateWasm(imports, receive) {
      wasm
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => receive(r.instance, r.module))
        .catch((e) => failed(`the game's code did not load: ${e.message || e}`));
      return {};
    },
    getPreloadedPackage: () => data,
    setStatus: (text) => {
      if (text === '') progress(1);
    },
    preRun: [
      (module) => {
        module.ENV.YOLKA_TEXT_DIR = '/yolka/assets/text';
        module.FS.mkdir('/data');
        module.FS.mount(module.FS.filesystems.IDBFS, {}, '/data');
        module.addRunDependency('idbfs');
        module.FS.syncfs(true, (err) => {
          if (err) console.error('yolka: reading saved data from IndexedDB failed', err);
          module.removeRunDependency('idbfs');
        });
      },
    ],
    onAbort: (what) => failed(String(what)),
    // The game's log lines keep their level: "error: ..." and "warning: ..." lines, else info.
    print: (text) => console.log(text),
    printErr: (text) => (/^(error|fatal)\b/i.test(text) ? console.error(text) : /^warning\b/i.test(text) ? console.warn(text) : console.info(text)),
  });
  loading.style.display = 'none';
  window.yolka = game;
  // A console line, run at the start of the next frame; its output goes to the browser's console.
  // (Called directly: ccall would wait for the game's loop, which never ends, to finish.)
  window.yolkaConsole = (line) => {
    const text = String(line);
    const size = game.lengthBytesUTF8(text) + 1;
    const ptr = game._malloc(size);
    game.stringToUTF8(text, ptr, size);
    game._yolka_console_line(ptr);
    game._free(ptr);
  };
  // Saved to IndexedDB after the store writes (its files change), not on a timer regardless.
  const dataDir = '/data/yolka';
  const stamp = () => {
    try {
      return game.FS.readdir(dataDir)
        .filter((n) => n !== '.' && n !== '..')
        .map((n) => {
          const s = game.FS.stat(`${dataDir}/${n}`);
          return `${n}:${s.size}:${s.mtime.getTime()}`;
        })
        .join('|');
    } catch {
      return '';
    }
  };
  let stored = stamp();
  setInterval(() => {
    const now = stamp();
    if (now === stored) return;
    stored = now;
    persist();
  }, 500);
  // Started offline next time: the service worker keeps the build.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('./sw.js').catch((e) => console.warn(`yolka: no offline copy: ${e.message || e}`));
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
} catch (e) {
  failed(e && e.message ? e.message : String(e));
}
