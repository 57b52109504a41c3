#!/usr/bin/env bash
# Screenshots of the village night under xvfb, one per viewpoint: the player is
# placed at the viewpoint in a copy of the layouts and the window saves a PNG.
#
#   scripts/screenshots.sh [OUT_DIR] [VIEW...]
#
# OUT_DIR defaults to docs/screenshots; with no VIEW every one below is taken.
# The build is build/debug, else build/ci (YOLKA_BUILD=DIR picks another).
# FRAMES=N changes how many frames run before the picture (default 90).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/screenshots}
shift || true
build=${YOLKA_BUILD:-}
if [[ -z $build ]]; then
  for b in build/debug build/ci; do [[ -x $b/app/yolka ]] && build=$b && break; done
fi
exe=$build/app/yolka
[[ -x $exe ]] || { echo "screenshots: no yolka executable in '${build:-build/debug}'; build first" >&2; exit 2; }

# name: where the player stands (x,y,z), which way he faces (degrees, 0 is north),
# the frames to run and the size of the picture.
declare -A where=(
  [door]="2,0,-41 yaw -12"
  [square]="-6,0,-18 yaw 18"
  [yard]="6,0,-23 yaw 128"
  [gate]="-4,0,62 yaw 8"
  [menu]=""
  [bumko]="33,0,15 yaw 12"
  [dovan]="-68,0,3 yaw -100"
  [deer]="9,0,45 yaw 18"
  [dancer]="8,0,-12 yaw -20"
  [lurker]="-36,0,58 yaw -8"
  [screamer]="0,0,-40 yaw 0"
  [death]="0,0,-33.5 yaw 180"
)
# Layout lines added for a view: a death needs the night started (the player
# stands on the threshold) and Bumko's bar all but empty, so the first tick kills.
declare -A extra=(
  [screamer]="set /HUD/Screamer.active true"
  [death]="set /HUD/Golod/Bar@Image.fill 0.001"
)
order=(door square yard gate menu bumko dovan deer dancer lurker screamer death)
views=("$@")
[[ ${#views[@]} -gt 0 ]] || views=("${order[@]}")

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for v in "${views[@]}"; do
  if [[ ! -v where[$v] ]]; then
    echo "screenshots: no view named '$v' (views: ${order[*]})" >&2
    exit 2
  fi
  scene=village
  frames=${FRAMES:-90}
  layouts=$work/$v
  mkdir -p "$layouts"
  cp scenes/layouts/*.scene "$layouts/"
  if [[ $v == menu ]]; then
    scene=menu
  else
    sed -i "s|^place Player /Player at .*|place Player /Player at ${where[$v]}|" "$layouts/village.scene"
    [[ -v extra[$v] ]] && echo "${extra[$v]}" >> "$layouts/village.scene"
  fi
  # A death takes the screamer's second and the screen's two before the panel.
  [[ $v == death ]] && frames=${FRAMES:-420}
  png=$out/$v.png
  echo "screenshots: $v -> $png"
  XDG_DATA_HOME=$work/data ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --prefs :memory: --scene "$scene" --layouts "$layouts" --resolution 960x540 \
    --frames "$frames" --screenshot "$png" > "$work/$v.log" 2>&1 || {
    echo "screenshots: $v failed:" >&2
    tail -5 "$work/$v.log" >&2
    exit 1
  }
done
