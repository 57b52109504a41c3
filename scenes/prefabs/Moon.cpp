// Moonlight: a directional light tilted 40 degrees down; the layout's yaw turns it.
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template moon() {
  return {"Moon", [](GameObject& root) {
            root.transform().setLocalEulerAngles({40.0f, 0.0f, 0.0f});
            auto& light = root.add<Light>();
            light.color = {0.82f, 0.88f, 1.0f, 1.0f};
            light.intensity = 1.1f;
          }};
}
}  // namespace
YOLKA_PREFAB(Moon, moon);
}  // namespace yolka
