#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to
# the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# With no arguments the game opens in the sandbox village until the menus are in.
if [ $# -eq 0 ]; then set -- --scene sandbox; fi
exec build/release/app/yolka "$@"
