#!/usr/bin/env bash
# Times whole windowed runs of a scene for two builds side by side, in pairs
# (A B A B ...), so both see the same machine load; prints each run and the
# medians of wall and user seconds. Runs under xvfb with the software renderer.
#
#   scripts/window-pairs.sh A_EXE B_EXE [PAIRS] [SCENE] [FRAMES]
#   scripts/window-pairs.sh /work/baseline/build/release/app/yolka build/release/app/yolka 5 sandbox
#
# An executable without --fps (older builds) is run without it.
set -euo pipefail
a=$1
b=$2
pairs=${3:-5}
scene=${4:-sandbox}
frames=${5:-60}

run() {
  local exe=$1 extra=()
  "$exe" --help 2>&1 | grep -q -- '--fps' && extra=(--fps 1000)
  env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null XDG_DATA_HOME="$(mktemp -d)" \
    /usr/bin/time -f '%e %U' xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --scene "$scene" --prefs :memory: --frames "$frames" --vsync off "${extra[@]}" 2>&1 >/dev/null | tail -1
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

wa=() ua=() wb=() ub=()
for ((i = 1; i <= pairs; ++i)); do
  read -r w u < <(run "$a")
  wa+=("$w") ua+=("$u")
  read -r w2 u2 < <(run "$b")
  wb+=("$w2") ub+=("$u2")
  echo "pair $i: A $w s wall, $u s user; B $w2 s wall, $u2 s user"
done
echo "median A: $(printf '%s\n' "${wa[@]}" | median) s wall, $(printf '%s\n' "${ua[@]}" | median) s user"
echo "median B: $(printf '%s\n' "${wb[@]}" | median) s wall, $(printf '%s\n' "${ub[@]}" | median) s user"
