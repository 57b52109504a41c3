// Dovan's home: the ghost's steering, which flies his body (linked in the layout) about it.
#include "engine/core/Runtime.h"
#include "game/story/Ghost.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template dovanHome() {
  return {"DovanHome", [](GameObject& root) {
            auto& ghost = root.add<Ghost>();
            ghost.ghostSpeed = 5.0f;
            ghost.rotationSpeed = 1.5f;
            ghost.flyingRadius = 70.0f;
            ghost.attackRadius = 70.0f;
            ghost.nextPointTime = {2.0f, 5.0f};
          }};
}
}  // namespace
YOLKA_PREFAB(DovanHome, dovanHome);
}  // namespace yolka
