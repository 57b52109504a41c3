// Where a walker is sent: a 1.5 m trigger that counts arrivals.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/components/ZoneCounter.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template walkTarget() {
  return {"WalkTarget", [](GameObject& root) {
            auto& mark = root.add<SphereCollider>();
            mark.isTrigger = true;
            mark.radius = 1.5f;
            mark.center = {0.0f, 1.0f, 0.0f};
            root.add<ZoneCounter>();
          }};
}
}  // namespace
YOLKA_PREFAB(WalkTarget, walkTarget);
}  // namespace yolka
