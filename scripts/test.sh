#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under a virtual display
# for the screenshot tests).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
# Every C++ file keeps the repository's .clang-format (fix: see the script).
scripts/check-format.sh
# Includes keep to the layers of docs/ARCHITECTURE.md.
scripts/check-layers.sh
# The ci preset is the debug build with -Wshadow -Werror: a warning fails the run.
cmake --preset ci
cmake --build --preset ci -j "$jobs"

# Tests never touch the player's data, sound card or screen.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
# A test that hangs fails after two minutes instead of holding up the run.
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset ci -j "$jobs" --timeout 120 "$@"

# The release build, -Werror like every preset, is warning-free. YOLKA_QUICK=1 skips it.
if [ "${YOLKA_QUICK:-0}" != 1 ]; then
  YOLKA_JOBS="$jobs" scripts/check-warnings.sh
fi

# The web lane: the wasm build (its libraries built once into ~/.cache/yolka-web),
# the same console run under node as natively, and headless Chromium on the page
# (scripts/web.sh check). YOLKA_SKIP_WEB=1 skips it.
if [ "${YOLKA_SKIP_WEB:-0}" != 1 ]; then
  YOLKA_WEB_JOBS="$jobs" scripts/web.sh check
fi

# The sanitizer lane, a step of its own: the suite again under ASan + UBSan, every
# scene soaked, the fuzz targets' smoke runs (scripts/sanitize.sh). YOLKA_QUICK=1 skips it.
if [ "${YOLKA_QUICK:-0}" != 1 ]; then
  scripts/sanitize.sh "$@"
fi
