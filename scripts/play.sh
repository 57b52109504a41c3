#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to
# the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
# With no arguments the game opens at the main menu (scene 0).
exec build/release/app/yolka "$@"
