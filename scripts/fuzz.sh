#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for a
# while from a copy of its checked-in corpus in tests/fuzz/corpus/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (default 30 s each; targets: value console prefs ...)
#   scripts/fuzz.sh 3600 console            a long local run of one target
#   FUZZ_KEEP=DIR scripts/fuzz.sh ...       keep the grown corpus and any crash in DIR
#
# A crash stops the run with the input saved as DIR/crash-TARGET-*. Once the fault is
# mended, copy that file into tests/fuzz/corpus/TARGET/: every ordinary build replays
# the corpus as a test (fuzz_corpus_TARGET), so it stays fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

cmake --preset fuzz >/dev/null
# The targets come from the corpus folders, so a new target cannot be left out of the build.
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

work=${FUZZ_KEEP:-$(mktemp -d)}
[ -n "${FUZZ_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=0
for t in "${targets[@]}"; do
  exe=build/fuzz/tests/fuzz/fuzz_$t
  [ -x "$exe" ] || { echo "fuzz: no target $t" >&2; failed=1; continue; }
  mkdir -p "$work/$t"
  cp -n tests/fuzz/corpus/"$t"/* "$work/$t/" 2>/dev/null || true
  echo "fuzz: $t for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/crash-$t-" "$work/$t" >"$work/$t.log" 2>&1; then
    echo "fuzz: $t FAILED; the input is in $work (see $work/$t.log):" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$work/$t.log" >&2 || tail -20 "$work/$t.log" >&2
    if [ -z "${FUZZ_KEEP:-}" ]; then
      mkdir -p build/fuzz/crashes && cp "$work"/crash-"$t"-* build/fuzz/crashes/ 2>/dev/null || true
      echo "fuzz: copied to build/fuzz/crashes/" >&2
    fi
    failed=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "$work/$t.log" | tail -1
  fi
done
exit $failed
