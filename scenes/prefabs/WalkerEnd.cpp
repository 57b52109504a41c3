// The end of the walker game: hides the player and shows the panel with the
// score and the stored best. The layout links the player and the panel's labels.

#include "engine/core/Runtime.h"
#include "game/survival/SurvBumkoManager.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template walkerEnd() {
  return {"WalkerEnd", [](GameObject& root) { root.add<SurvBumkoManager>(); }};
}
}  // namespace
YOLKA_PREFAB(WalkerEnd, walkerEnd);
}  // namespace yolka
