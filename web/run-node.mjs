// Runs the web build's game under node: `node web/run-node.mjs BUILD_DIR [yolka flags...]`,
// e.g. `--headless --scene sandbox --prefs :memory: --script FILE`. The navigation
// module is loaded first, as the page does, then the game runs its main and exits
// with its exit code.
import path from 'node:path';
import { createRequire } from 'node:module';
import * as core from '@recast-navigation/core';
import * as generators from '@recast-navigation/generators';
import { createNav } from './nav.mjs';

const [buildDir, ...args] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node web/run-node.mjs BUILD_DIR [yolka flags...]');
  process.exit(2);
}
await core.init();
// Emscripten's node output is a CommonJS module.
const createYolka = createRequire(import.meta.url)(path.resolve(buildDir, 'yolka-node.cjs'));
await createYolka({ arguments: args, yolkaNav: createNav(core, generators) });
