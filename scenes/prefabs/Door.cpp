// A door in a fence: use it to open, use it again to shut.
#include "game/player/Door.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Doors.h"

namespace yolka {
namespace {
Template door() {
  return {"Door", [](GameObject& root) {
            kit::doorFrame(root, 1.1f);
            kit::doorLeaf(root, "Leaf", {-0.55f, 0.0f, 0.0f}, 1.1f, -100.0f).add<Door>();
          }};
}
}  // namespace
YOLKA_PREFAB(Door, door);
}  // namespace yolka
