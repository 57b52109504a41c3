// A 4 x 2 x 3 m trigger zone that counts who comes and goes, on the
// ignore-ray-cast layer so rays pass it.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/components/ZoneCounter.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template porch() {
  return {"Porch", [](GameObject& root) {
            root.setLayer(2);
            auto& zone = root.add<BoxCollider>();
            zone.size = {4.0f, 2.0f, 3.0f};
            zone.isTrigger = true;
            root.add<ZoneCounter>();
          }};
}
}  // namespace
YOLKA_PREFAB(Porch, porch);
}  // namespace yolka
