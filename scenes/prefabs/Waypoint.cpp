// A spawn or patrol point: an empty object tagged "waypoint".
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template waypoint() {
  return {"Waypoint", [](GameObject& root) { root.setTag("waypoint"); }};
}
}  // namespace
YOLKA_PREFAB(Waypoint, waypoint);
}  // namespace yolka
