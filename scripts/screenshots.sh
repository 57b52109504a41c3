#!/usr/bin/env bash
# Screenshots of the village night under xvfb, one per viewpoint: the player is
# placed at the viewpoint in a copy of the layouts and the window saves a PNG.
# Then what teaches a newcomer (the how-to card, the objective line, a hint), the
# start of each survival game and the two endings.
#
#   scripts/screenshots.sh [OUT_DIR] [VIEW...]
#   scripts/screenshots.sh --docs       # the README's two pictures, small
#
# OUT_DIR defaults to build/screenshots; with no VIEW every one below is taken.
# The build is build/debug, else build/ci (YOLKA_BUILD=DIR picks another).
# FRAMES=N changes how many frames run before the picture (default 90), SIZE=WxH
# the picture's size (default 960x540).
set -euo pipefail
cd "$(dirname "$0")/.."

docs=false
if [[ ${1:-} == --docs ]]; then
  docs=true
  SIZE=${SIZE:-640x360}
  set -- build/screenshots square menu
fi
out=${1:-build/screenshots}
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
  [howto]="0,0,-46 yaw 0"
  [objective]="0,0,-46 yaw -20"
  [hint]="-3,0,-40.3 yaw -20"
  [pies]=""
  [walkers]=""
  [ending]=""
  [ending-bad]=""
)
# Views of another scene than the village night, and stored keys a view starts with.
declare -A scene_of=([menu]=menu [pies]=pies [walkers]=walkers [ending]=ending [ending-bad]=ending)
declare -A keys_of=(
  [ending-bad]="prefs set float zhazhda 0"
)
# Layout lines added for a view: a death needs the night started (the player
# stands on the threshold) and Bumko's bar all but empty, so the first tick kills.
declare -A extra=(
  [screamer]="set /HUD/Screamer.active true"
  [death]="set /HUD/Golod/Bar@Image.fill 0.001"
)
order=(door square yard gate menu bumko dovan deer dancer lurker screamer death howto objective hint pies walkers
  ending ending-bad)
views=("$@")
[[ ${#views[@]} -gt 0 ]] || views=("${order[@]}")

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stored preferences of a player who has seen the menu once and read how to play: the
# cross-promotion card stays closed and the night starts without the how-to card (the
# howto view keeps it). Each view starts from a fresh copy.
"$exe" --headless --prefs "$work/prefs.db" --scene menu --frames 1 --script - > "$work/prefs.log" 2>&1 <<'EOS' || {
prefs set int qrk4 1
prefs set int howto 1
EOS
  echo "screenshots: could not prepare the stored preferences:" >&2
  tail -5 "$work/prefs.log" >&2
  exit 1
}

for v in "${views[@]}"; do
  if [[ ! -v where[$v] ]]; then
    echo "screenshots: no view named '$v' (views: ${order[*]})" >&2
    exit 2
  fi
  scene=${scene_of[$v]:-village}
  frames=${FRAMES:-90}
  layouts=$work/$v
  mkdir -p "$layouts"
  cp scenes/layouts/*.scene scenes/layouts/*.objectives "$layouts/"
  if [[ $scene != village ]]; then
    :
  else
    sed -i "s|^place Player /Player at .*|place Player /Player at ${where[$v]}|" "$layouts/village.scene"
    [[ -v extra[$v] ]] && echo "${extra[$v]}" >> "$layouts/village.scene"
  fi
  # A death takes the screamer's second and the screen's two before the panel.
  [[ $v == death ]] && frames=${FRAMES:-420}
  cp "$work/prefs.db" "$work/$v.db"
  if [[ $v == howto ]]; then
    "$exe" --headless --prefs "$work/$v.db" --scene menu --frames 1 --script - <<< "prefs set int howto 0" \
      > /dev/null 2>&1
  fi
  if [[ -v keys_of[$v] ]]; then
    "$exe" --headless --prefs "$work/$v.db" --scene menu --frames 1 --script - <<< "${keys_of[$v]}" > /dev/null 2>&1
  fi
  png=$out/$v.png
  echo "screenshots: $v -> $png"
  XDG_DATA_HOME=$work/data ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
    "$exe" --prefs "$work/$v.db" --scene "$scene" --layouts "$layouts" --resolution "${SIZE:-960x540}" \
    --frames "$frames" --screenshot "$png" > "$work/$v.log" 2>&1 || {
    echo "screenshots: $v failed:" >&2
    tail -5 "$work/$v.log" >&2
    exit 1
  }
done

if $docs; then
  mkdir -p docs/screenshots
  cp "$out/square.png" docs/screenshots/night.png
  cp "$out/menu.png" docs/screenshots/menu.png
  echo "screenshots: docs/screenshots/night.png and menu.png"
fi
