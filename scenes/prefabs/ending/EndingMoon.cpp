// The ending's moonlight, 35 degrees down; the layout's yaw turns it.
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template endingMoon() {
  return {"EndingMoon", [](GameObject& root) {
            root.transform().setLocalEulerAngles({35.0f, 0.0f, 0.0f});
            auto& l = root.add<Light>();
            l.color = {0.7f, 0.78f, 1.0f, 1.0f};
            l.intensity = 0.8f;
          }};
}
}  // namespace
YOLKA_PREFAB(EndingMoon, endingMoon);
}  // namespace yolka
