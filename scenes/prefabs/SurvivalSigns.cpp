// Lit signs on posts: the pie game's, the walker game's, and the warning by
// the thin ice. Each faces -z (the layout's yaw turns it to the viewer).

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/survival/SurvivalWorldLooks.h"

namespace yolka {
namespace {
Template pieSign() {
  return {"PieSign", [](GameObject& root) { survival::looks::sign(root, {1.0f, 0.7f, 0.3f}, 0); }};
}
Template walkerSign() {
  return {"WalkerSign", [](GameObject& root) { survival::looks::sign(root, {0.5f, 0.85f, 1.0f}, 1); }};
}
Template iceSign() {
  return {"IceSign", [](GameObject& root) { survival::looks::sign(root, {0.9f, 0.3f, 0.3f}, 2); }};
}
}  // namespace
YOLKA_PREFAB(PieSign, pieSign);
YOLKA_PREFAB(WalkerSign, walkerSign);
YOLKA_PREFAB(IceSign, iceSign);
}  // namespace yolka
