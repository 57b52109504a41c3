// The snow the ending stands on: 80 m square, its top at the root.
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/ending/EndingLooks.h"

namespace yolka {
namespace {
Template endingGround() {
  return {"EndingGround", [](GameObject& root) {
            MeshBuilder ground;
            ground.box({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, ending::kSnow);
            ending::paint(root, ground);
          }};
}
}  // namespace
YOLKA_PREFAB(EndingGround, endingGround);
}  // namespace yolka
