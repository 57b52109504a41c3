// A flat square of snow, 120 m a side, its top at the object's y + 0.5.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Looks.h"

namespace yolka {
namespace {
constexpr float kSize = 120.0f;

Template snowYard() {
  return {"SnowYard", [](GameObject& root) {
            root.add<BoxCollider>().size = {kSize, 1.0f, kSize};
            kit::looks::snowYard(root, kSize);
          }};
}
}  // namespace
YOLKA_PREFAB(SnowYard, snowYard);
}  // namespace yolka
