// A snowman, 1.2 m across and 1.8 m tall: a solid thing in a yard.

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
Template snowman() {
  return {"Snowman", [](GameObject& root) { survival::coverBlock(root, {1.2f, 1.8f, 1.2f}, 0); }};
}
}  // namespace
YOLKA_PREFAB(Snowman, snowman);
}  // namespace yolka
