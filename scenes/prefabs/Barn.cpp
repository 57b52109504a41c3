// A barn of walls and a roof, 10 x 14 x 4 m, door on the +z side, so the way round is the way.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
void wall(GameObject& barn, const char* name, glm::vec3 at, glm::vec3 size) {
  kit::child(barn, name, at).add<BoxCollider>().size = size;
}

Template barn() {
  return {"Barn", [](GameObject& root) {
            root.setTag("building");
            const float w = 10.0f, d = 14.0f, h = 4.0f, t = 0.3f, door = 2.0f;
            wall(root, "WallWest", {-w / 2, h / 2, 0}, {t, h, d});
            wall(root, "WallEast", {w / 2, h / 2, 0}, {t, h, d});
            wall(root, "WallNorth", {0, h / 2, -d / 2}, {w, h, t});
            const float side = (w - door) / 2;
            wall(root, "WallSouthLeft", {-(door + side) / 2, h / 2, d / 2}, {side, h, t});
            wall(root, "WallSouthRight", {(door + side) / 2, h / 2, d / 2}, {side, h, t});
            wall(root, "Roof", {0, h + 0.15f, 0}, {w + 0.6f, 0.3f, d + 0.6f});
          }};
}
}  // namespace
YOLKA_PREFAB(Barn, barn);
}  // namespace yolka
