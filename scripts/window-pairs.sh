#!/usr/bin/env bash
# The windowed game's CPU time per frame (user + sys over all its threads, the software
# renderer's included) at 1280x720 under xvfb on Mesa's software renderer, for this checkout
# against an older revision built by this script, in pairs (A B A B ...) so both see the same
# machine load. CPU time rather than wall time: other builds on the machine slow the wall clock
# far more than they change the work a frame takes.
#
#   scripts/window-pairs.sh [PAIRS] [SCENE]        (default 5 pairs of the village)
#
# A frame's cost is the slope between a short and a long run (FRAMES_SHORT, FRAMES_LONG frames),
# so loading the scene and building shaders fall out. Each run is its own process.
# Environment: YOLKA_BASE_REV (default c5472dd, the last revision before the render scale),
# YOLKA_PAIRS_A / YOLKA_PAIRS_B (executables to compare instead of building them), FRAMES_SHORT (30),
# FRAMES_LONG (150). Both run at the game's default quality level.
# Also saves each build's frame to build/screenshots/pairs-SCENE-{before,after}.png and, when
# python3 is there, both side by side in pairs-SCENE.png.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-5}
scene=${2:-village}
short=${FRAMES_SHORT:-30}
long=${FRAMES_LONG:-150}
rev=${YOLKA_BASE_REV:-c5472dd}

if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD/..} CCACHE_NOHASHDIR=1
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
jobs=${YOLKA_JOBS:-4}

a=${YOLKA_PAIRS_A:-}
b=${YOLKA_PAIRS_B:-}
if [[ -z $a ]]; then
  base=build/pairs/$rev
  if [[ ! -x $base/build/app/yolka ]]; then
    echo "window-pairs: building $rev in $base" >&2
    rm -rf "$base/src"
    mkdir -p "$base/src"
    git archive "$rev" | tar -x -C "$base/src"
    cmake -S "$base/src" -B "$base/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$base/build" -j"$jobs" --target yolka >/dev/null
  fi
  a=$base/build/app/yolka
fi
if [[ -z $b ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs" --target yolka >/dev/null
  b=build/release/app/yolka
fi

# The stored preferences of a player who has seen the how-to-play card, so both builds show the
# same start view (older builds know no such key).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$b" --headless --prefs "$work/seen.db" --script - <<<"prefs set int howto 1" >/dev/null 2>&1 || true

# run EXE FRAMES [extra...]: CPU seconds of the whole run.
run() {
  local exe=$1 frames=$2
  shift 2
  local extra=() prefs
  "$exe" --help 2>&1 | grep -q -- '--fps' && extra=(--fps 1000)
  prefs=$(mktemp -d -p "$work")
  [[ -f $work/seen.db ]] && cp "$work/seen.db" "$prefs/prefs.db"
  env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null XDG_DATA_HOME="$prefs" \
    /usr/bin/time -f '%U %S' xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --scene "$scene" --prefs "$prefs/prefs.db" --frames "$frames" --vsync off "${extra[@]}" "$@" \
    2>&1 >/dev/null | tail -1 | awk '{print $1 + $2}'
}
# perFrame EXE: milliseconds of CPU per frame, from a short and a long run.
perFrame() {
  local s l
  s=$(run "$1" "$short")
  l=$(run "$1" "$long")
  awk -v s="$s" -v l="$l" -v n=$((long - short)) 'BEGIN {printf "%.1f", (l - s) / n * 1000}'
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "A: $a ($rev)"
echo "B: $b (this checkout)"
fa=() fb=() ratios=()
for ((i = 1; i <= pairs; ++i)); do
  x=$(perFrame "$a")
  y=$(perFrame "$b")
  fa+=("$x") fb+=("$y")
  ratios+=("$(awk -v x="$x" -v y="$y" 'BEGIN {printf "%.3f", y / x}')")
  echo "pair $i: A $x ms, B $y ms of CPU a frame (B/A ${ratios[-1]})"
done
ma=$(printf '%s\n' "${fa[@]}" | median)
mb=$(printf '%s\n' "${fb[@]}" | median)
mr=$(printf '%s\n' "${ratios[@]}" | median)
echo "median: A $ma ms, B $mb ms of CPU a frame; median of the pairs' B/A $mr"

shots=build/screenshots
mkdir -p "$shots"
shoot() {
  local prefs
  prefs=$(mktemp -d -p "$work")
  [[ -f $work/seen.db ]] && cp "$work/seen.db" "$prefs/prefs.db"
  env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null XDG_DATA_HOME="$prefs" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$1" --scene "$scene" --prefs "$prefs/prefs.db" --frames 30 \
    --screenshot "$2" >/dev/null 2>&1 || echo "window-pairs: no screenshot from $1" >&2
}
shoot "$a" "$shots/pairs-$scene-before.png"
shoot "$b" "$shots/pairs-$scene-after.png"
if command -v python3 >/dev/null; then
  python3 scripts/side-by-side.py "$shots/pairs-$scene-before.png" "$shots/pairs-$scene-after.png" \
    "$shots/pairs-$scene.png" && echo "screenshots: $shots/pairs-$scene.png (before left, after right)"
fi
