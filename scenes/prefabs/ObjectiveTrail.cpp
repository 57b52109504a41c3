// The objective marker's way through the night; the layout links the marker,
// the player and the stops in order.
#include "game/village/ObjectiveTrail.h"
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template objectiveTrail() {
  return {"ObjectiveTrail", [](GameObject& root) { root.add<ObjectiveTrail>(); }};
}
}  // namespace
YOLKA_PREFAB(ObjectiveTrail, objectiveTrail);
}  // namespace yolka
