// Runs one console script natively and under node (the web build) and compares
// what the two print: the same lines, numbers equal within a tolerance (the two
// C libraries round a few functions differently in the last digits).
//   node web/compare-console.mjs NATIVE_YOLKA WEB_BUILD_DIR SCRIPT [yolka flags...]
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [nativeBin, webDir, script, ...flags] = process.argv.slice(2);
if (!nativeBin || !webDir || !script) {
  console.error('usage: node web/compare-console.mjs NATIVE_YOLKA WEB_BUILD_DIR SCRIPT [yolka flags...]');
  process.exit(2);
}
const args = ['--headless', '--prefs', ':memory:', '--script', path.resolve(script), ...flags];
const tolerance = Number(process.env.YOLKA_WEB_TOLERANCE || 1e-3);
// Or an absolute one (positions within so many metres): YOLKA_WEB_ABS_TOLERANCE.
const absolute = process.env.YOLKA_WEB_ABS_TOLERANCE ? Number(process.env.YOLKA_WEB_ABS_TOLERANCE) : null;

function run(cmd, argv) {
  const r = spawnSync(cmd, argv, { encoding: 'utf8', maxBuffer: 64 << 20 });
  if (r.error) {
    console.error(`compare-console: cannot run ${cmd}: ${r.error.message}`);
    process.exit(2);
  }
  return { code: r.status, lines: r.stdout.split('\n').filter((l) => l.trim() !== '') };
}

const native = run(nativeBin, args);
const web = run(process.execPath, ['--no-experimental-fetch', path.join(here, 'run-node.mjs'), webDir, ...args]);

const number = /-?\d+(?:\.\d+)?(?:e[-+]?\d+)?/gi;
// A line's text without its numbers, and the numbers.
const split = (line) => ({ text: line.replace(number, '#'), nums: (line.match(number) || []).map(Number) });
const close = (a, b) =>
  absolute !== null ? Math.abs(a - b) <= absolute : Math.abs(a - b) <= tolerance * Math.max(1, Math.abs(a), Math.abs(b));

let failures = 0;
const fail = (msg) => {
  if (failures++ < 20) console.error(msg);
};
if (native.code !== web.code) fail(`exit code: native ${native.code}, web ${web.code}`);
if (native.lines.length !== web.lines.length)
  fail(`lines: native ${native.lines.length}, web ${web.lines.length}`);
const n = Math.min(native.lines.length, web.lines.length);
for (let i = 0; i < n; ++i) {
  const a = split(native.lines[i]);
  const b = split(web.lines[i]);
  if (a.text !== b.text || a.nums.length !== b.nums.length || !a.nums.every((x, k) => close(x, b.nums[k])))
    fail(`line ${i + 1} differs:\n  native: ${native.lines[i]}\n  web:    ${web.lines[i]}`);
}
if (failures) {
  console.error(`compare-console: ${path.basename(script)}: ${failures} difference(s) between native and web`);
  process.exit(1);
}
console.log(`compare-console: ${path.basename(script)}: ${n} lines match (tolerance ${absolute !== null ? absolute + ' absolute' : tolerance}), exit code ${native.code}`);
