// The pie game's manager (carried pies, score, record) with its pick-up
// sound. The layout links its labels, panels, throw button and held pie.

#include "engine/core/Runtime.h"
#include "game/survival/deathSurvManager.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template survManager() {
  return {"SurvManager", [](GameObject& root) {
            kit::sound(root, "pickup", 0.0f);
            root.add<deathSurvManager>();
          }};
}
}  // namespace
YOLKA_PREFAB(SurvManager, survManager);
}  // namespace yolka
