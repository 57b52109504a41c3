// Starts the game in the page: the navigation module first, then the game with
// its data file (a loading bar follows both), saved preferences on IndexedDB,
// audio on the first tap, pause while hidden (the game sees the page's
// visibility as its window being shown or hidden).
import * as core from '@recast-navigation/core';
import * as generators from '@recast-navigation/generators';
import { createNav } from './nav.mjs';
import createYolka from './yolka.mjs';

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

try {
  progress(0.05, 'Навигация… / Navigation…');
  await core.init();
  const nav = createNav(core, generators);
  progress(0.15, 'Загрузка… / Loading…');
  game = await createYolka({
    canvas,
    arguments: args,
    yolkaNav: nav,
    // "Downloading data... (done/total)" from the data file's loader.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) progress(0.15 + 0.8 * (Number(m[1]) / Math.max(1, Number(m[2]))));
      else if (text === '') progress(1);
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
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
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
  setInterval(persist, 2000);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
} catch (e) {
  failed(e && e.message ? e.message : String(e));
}
