// The fenced snowy grounds of the survival scenes, each a square with the
// forest round it and the night over it: the choice's yard (40 m), the pie
// field (70 m) and the walker park (80 m, with its paths).

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"
#include "scenes/prefabs/survival/SurvivalWorldLooks.h"

namespace yolka {
namespace {

Template survivalYard() {
  return {"SurvivalYard", [](GameObject& root) { survival::fencedField(root, 40.0f); }};
}
Template survivalField() {
  return {"SurvivalField", [](GameObject& root) { survival::fencedField(root, 70.0f); }};
}
Template parkField() {
  return {"ParkField", [](GameObject& root) {
            constexpr float kPark = 80.0f;
            survival::fencedField(root, kPark);
            GameObject& paths = prefabs::survival::child(root, "Paths");
            survival::looks::path(prefabs::survival::child(paths, "NorthSouth"), {3.0f, 0.02f, kPark - 4.0f});
            survival::looks::path(prefabs::survival::child(paths, "EastWest"), {kPark - 4.0f, 0.02f, 3.0f});
          }};
}

}  // namespace
YOLKA_PREFAB(SurvivalYard, survivalYard);
YOLKA_PREFAB(SurvivalField, survivalField);
YOLKA_PREFAB(ParkField, parkField);
}  // namespace yolka
