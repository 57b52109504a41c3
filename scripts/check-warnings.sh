#!/usr/bin/env bash
# Checks that the optimised build is warning-free: every preset compiles with
# -Werror, and the release build (-O3) is where GCC's flow analysis finds what
# the debug build does not (bounds, overlapping copies). Prints the compiler's
# lines and exits 1 on any warning. The ci preset is checked by scripts/test.sh's
# own build, the asan preset by scripts/sanitize.sh.
# Fix: the warning's file and line are above; a false alarm from a library header
# is silenced at the one place that triggers it, with a comment saying why.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${YOLKA_JOBS:-$(nproc)}
cmake --preset release >/dev/null
if ! cmake --build --preset release -j "$jobs" -- -k 0; then
  echo "check-warnings: the release build stopped on a warning or an error (above)" >&2
  exit 1
fi
echo "check-warnings: the release build is warning-free"
