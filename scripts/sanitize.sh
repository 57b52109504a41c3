#!/usr/bin/env bash
# The sanitizer lane: the whole suite built with ASan + UBSan (float-cast-overflow
# included), every registered scene soaked under the same build, and a short run of
# each fuzz target. scripts/test.sh runs it after the debug suite; run it alone with
#   scripts/sanitize.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake --preset asan
cmake --build --preset asan -j "$jobs"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
# Leaks are ours to find; the GL driver and D-Bus keep allocations to process exit (scripts/lsan.supp).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset asan -j "$jobs" --timeout 300 "$@"

SOAK_BUILD=build/asan scripts/soak.sh 2
scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
