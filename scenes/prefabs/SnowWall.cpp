// A wall of packed snow, 6 x 1.8 x 1.2 m, standing on its centre: cover from the creatures.

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
Template snowWall() {
  return {"SnowWall", [](GameObject& root) { survival::coverBlock(root, {6.0f, 1.8f, 1.2f}, 0); }};
}
}  // namespace
YOLKA_PREFAB(SnowWall, snowWall);
}  // namespace yolka
