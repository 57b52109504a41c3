#!/usr/bin/env bash
# Every read of GL state goes through engine/render/gl/GlQueries.h, which counts it
# for `stats` (0 in a played frame): no raw glGet* / glIsEnabled / glCheckFramebufferStatus /
# glReadPixels anywhere else in the game's C++.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='\b(glGet[A-Za-z0-9_]*|glIsEnabled|glIs[A-Z][A-Za-z]*|glCheckFramebufferStatus|glReadPixels|glClientWaitSync|glFinish)[[:space:]]*\('
found=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' app engine game scenes \
  | grep -v '^engine/render/gl/GlQueries.h:' || true)
if [ -n "$found" ]; then
  echo "GL read-backs outside engine/render/gl/GlQueries.h (call its counted helpers instead):" >&2
  echo "$found" >&2
  exit 1
fi
echo "check-gl-queries: every GL read-back goes through GlQueries.h"
