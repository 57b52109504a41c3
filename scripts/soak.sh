#!/usr/bin/env bash
# Soaks every registered scene (the game lists them itself, so new scenes are
# included): the soak bot drives random touches, keys, presses and calls for
# MINUTES of frames, and the run fails on any error line or sanitizer report.
#
#   scripts/soak.sh [MINUTES] [SCENE...]     default 2 minutes, every scene
#   scripts/soak.sh 40                        the long version
#   SOAK_BUILD=build/debug SOAK_SEED=7 scripts/soak.sh 5 sandbox
#
# Uses an existing build (SOAK_BUILD, default build/asan). SOAK_JOBS scenes run at
# once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-2}
shift || true
build=${SOAK_BUILD:-build/asan}
seed=${SOAK_SEED:-1}
jobs=${SOAK_JOBS:-$(nproc)}
exe=$build/app/yolka
[ -x "$exe" ] || { echo "soak: no $exe; build it first (cmake --build --preset asan)" >&2; exit 2; }

scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  while read -r _ name; do scenes+=("$name"); done < <("$exe" --list-scenes)
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
data=$(mktemp -d)
export XDG_DATA_HOME="$data" ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

soak_one() {
  local scene=$1 log=$logs/$1.log
  if "$exe" --headless --prefs :memory: --scene "$scene" --seed "$seed" --soak "$minutes" >"$log" 2>&1 &&
      ! grep -qE "^error:|runtime error:|ERROR: (Address|Leak)Sanitizer" "$log"; then
    echo "soak $scene: $(grep '^soak:' "$log" | head -1)"
  else
    echo "soak $scene: FAILED" >&2
    grep -E "^error:|runtime error:|Sanitizer|^soak:" "$log" | head -20 >&2 || tail -20 "$log" >&2
    return 1
  fi
}

failed=0
pids=()
for s in "${scenes[@]}"; do
  soak_one "$s" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
rm -rf "$data"
exit $failed
