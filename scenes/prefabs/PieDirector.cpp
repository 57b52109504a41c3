// The pie game's director with its templates: Bumko, Dovan and the pie. The
// layout sets the caps and links the label of Bumko kills.

#include "engine/core/Runtime.h"
#include "game/survival/swanSurvival.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalPrefabs.h"

namespace yolka {
namespace {
Template pieDirector() {
  return {"PieDirector", [](GameObject& root) {
            auto& director = root.add<swanSurvival>();
            director.bumko = prefabs::SurvivalBumko();
            director.dovan = prefabs::SurvivalDovan();
            director.pirog = prefabs::SurvivalPie();
          }};
}
}  // namespace
YOLKA_PREFAB(PieDirector, pieDirector);
}  // namespace yolka
