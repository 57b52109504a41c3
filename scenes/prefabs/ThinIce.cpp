// A frozen pond, 6 m across its ice, whose thin middle ends the walker game
// for whoever walks onto it.

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/survival/SurvBumkoManager.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/survival/SurvivalWorldLooks.h"

namespace yolka {
namespace {
constexpr float kRadius = 6.0f;

Template thinIce() {
  return {"ThinIce", [](GameObject& root) {
            survival::looks::pond(root, kRadius);
            GameObject& ice = prefabs::survival::child(root, "Volume", {0.0f, 1.0f, 0.0f});
            auto& volume = ice.add<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {kRadius * 1.4f, 2.0f, kRadius * 1.4f};
            ice.add<deathTrigger>();
          }};
}
}  // namespace
YOLKA_PREFAB(ThinIce, thinIce);
}  // namespace yolka
