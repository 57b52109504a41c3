#!/usr/bin/env bash
# Checks that includes follow the layers (docs/ARCHITECTURE.md): nothing includes
# upwards, only engine back-ends and app/ reach the libraries behind a module, and
# the game's subsystems keep to their own arrows. Known crossings still being taken
# out are listed in scripts/layers-known.txt as "FILE -> INCLUDE"; an include
# against the rules that is not listed fails, and so does a listed one that is gone
# (the list only shrinks). Exits 1 with one line per fault.
set -euo pipefail
cd "$(dirname "$0")/.."

known=scripts/layers-known.txt
# FOLDER~FORBIDDEN INCLUDE (extended regex on the included name)~WHY
rules=(
  'engine/~^(game|scenes|app|tests|bench|web)/~the engine knows nothing of the game'
  'engine/core/~^engine/([^c]|c[^o]|co[^r]|cor[^e]|core[^/])~engine/core depends on nothing but GLM'
  'game/~^(scenes|app|tests|bench)/~components know nothing of prefabs, layouts or the executable'
  'scenes/~^(app|tests|bench)/~scenes know nothing of the executable'
  'game/~^engine/[a-z]+/[a-z]+/~back-ends are picked by app/ only'
  'scenes/~^engine/[a-z]+/[a-z]+/~back-ends are picked by app/ only'
  'engine/core/~^(SDL|GLES|GL/|AL/|btBullet|bullet/|Recast|Detour|sqlite3|imgui)~engine/core depends on nothing but GLM'
  'game/~^(SDL|GLES|GL/|AL/|btBullet|bullet/|Recast|Detour|sqlite3|imgui)~libraries are reached through engine modules'
  'scenes/~^(SDL|GLES|GL/|AL/|btBullet|bullet/|Recast|Detour|sqlite3|imgui)~libraries are reached through engine modules'
  'game/story/~^game/survival/~the story does not know the survival games'
  'game/survival/~^game/story/~the survival games do not know the story'
  'game/economy/~^game/story/~the economy does not know the story'
)

found=$(mktemp)
trap 'rm -f "$found"' EXIT
for rule in "${rules[@]}"; do
  IFS='~' read -r folder pattern why <<<"$rule"
  git ls-files -- "$folder*.h" "$folder*.cpp" | while read -r file; do
    sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/p' "$file" | while read -r inc; do
      if [[ "$inc" =~ $pattern ]]; then echo "$file -> $inc|$why"; fi
    done
  done
done | sort -u >"$found"

status=0
while IFS='|' read -r pair why; do
  if ! grep -qxF "$pair" <(grep -v '^#' "$known"); then
    echo "check-layers: $pair: $why" >&2
    status=1
  fi
done <"$found"
while read -r pair; do
  [[ -z "$pair" || "$pair" == \#* ]] && continue
  if ! cut -d'|' -f1 "$found" | grep -qxF "$pair"; then
    echo "check-layers: $known lists '$pair', which no longer occurs: take it off the list" >&2
    status=1
  fi
done <"$known"
if [ "$status" = 0 ]; then echo "check-layers: every include keeps to its layer"; fi
exit "$status"
