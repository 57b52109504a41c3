// The moon over the sandbox valley and the night air it shines through:
// a directional light, a blue ambient and fog that hides the far forest.
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template nightSky() {
  return {"NightSky", [](GameObject& root) {
            Graphics& g = Graphics::of(root.runtime());
            g.settings.ambientColor = {0.24f, 0.27f, 0.36f};
            g.settings.fog = true;
            g.settings.fogColor = {0.11f, 0.14f, 0.24f};
            g.settings.fogDensity = 0.011f;
            root.transform().setLocalEulerAngles({38.0f, 0.0f, 0.0f});
            Light& m = root.add<Light>();
            m.type = LightType::Directional;
            m.color = {0.86f, 0.9f, 1.0f, 1.0f};
            m.intensity = 1.2f;
            m.shadows = LightShadows::Soft;
          }};
}
}  // namespace
YOLKA_PREFAB(NightSky, nightSky);
}  // namespace yolka
