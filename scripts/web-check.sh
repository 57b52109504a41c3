#!/usr/bin/env bash
# The web checks, on what scripts/web.sh built (build/web-wasm, build/web):
#  - the web compiler's library fills (web/compat) print and read numbers as the native one;
#  - one console script natively and under node gives the same values (within a
#    float tolerance), on the walkers park with its navigation crowd, and the village
#    over a minute (the player and Bumko within half a metre);
#  - the static server's refusals and file faults (node's test runner, web/tests/);
#  - headless Chromium (web/check-browser.mjs): the throttled first load, the menu, quit,
#    stored values, a phone walking the village with its frame cost against the native
#    game's, and a lost GL context restored.
# The native runner is YOLKA_NATIVE (default build/ci/app/yolka, the test command's build).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${YOLKA_NATIVE:-build/ci/app/yolka}
if [ ! -x "$native" ]; then
  echo "web-check: no native runner at $native (build the ci preset first, or set YOLKA_NATIVE)" >&2
  exit 1
fi
node --no-experimental-fetch build/web-wasm/web/compat-test.cjs
node --no-experimental-fetch web/compare-console.mjs "$native" build/web-wasm/web tests/web/walkers.console \
  --scene walkers --seed 3
# The village over a minute with no input: the player's and Bumko's places within half a metre.
YOLKA_WEB_ABS_TOLERANCE=0.5 node --no-experimental-fetch web/compare-console.mjs "$native" build/web-wasm/web \
  tests/web/village.console --scene village
node --test web/tests/
node web/check-browser.mjs build/web build/web-check
