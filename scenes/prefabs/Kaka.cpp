// A dropping: trips Bumko, sounds, and goes 2 s later.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/story/Dropping.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template kaka() {
  return {"Kaka", [](GameObject& root) {
            root.setTag("kaka");
            auto& box = root.add<BoxCollider>();
            box.size = glm::vec3(0.4f, 0.2f, 0.4f);
            box.center = {0.0f, 0.1f, 0.0f};
            kit::sound(root, "splat");
            root.add<kakashkaTrigger>();
          }};
}
}  // namespace
YOLKA_PREFAB(Kaka, kaka);
}  // namespace yolka
