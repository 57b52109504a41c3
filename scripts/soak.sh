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

# Known error lines (scripts/soak-known.txt): reported, not failed on.
known=$(grep -vE '^\s*(#|$)' scripts/soak-known.txt || true)

soak_one() {
  local scene=$1 log=$logs/$1.log code=0
  "$exe" --headless --prefs :memory: --scene "$scene" --seed "$seed" --soak "$minutes" >"$log" 2>&1 || code=$?
  local errors
  errors=$(grep -E "^error:" "$log" | { if [ -n "$known" ]; then grep -vE "$known"; else cat; fi; } || true)
  local knownCount
  knownCount=$(grep -E "^error:" "$log" | { if [ -n "$known" ]; then grep -cE "$known"; else echo 0; fi; } || true)
  # Finished (the report is there), exit 0 or 1 (1: error lines), no sanitizer report, no unknown error line.
  if grep -q "^soak: " "$log" && [ "$code" -le 1 ] && [ -z "$errors" ] &&
      ! grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" "$log"; then
    local note=""
    [ "${knownCount:-0}" -gt 0 ] && note=" [$knownCount known error lines: scripts/soak-known.txt]"
    echo "soak $scene: $(grep '^soak: [0-9]' "$log" | head -1)$note"
  else
    echo "soak $scene: FAILED (exit $code)" >&2
    { echo "$errors"; grep -E "runtime error:|Sanitizer|^soak:" "$log"; } | grep -v '^$' | head -20 >&2 || tail -20 "$log" >&2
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
