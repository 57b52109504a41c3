// The walker game's spawner with its walker template; the layout sets the
// number of walkers and links the countdown, the score label and the pie picture.

#include "engine/core/Runtime.h"
#include "game/survival/spawnDruzhok.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalPrefabs.h"

namespace yolka {
namespace {
Template walkerSpawner() {
  return {"WalkerSpawner", [](GameObject& root) { root.add<spawnDruzhok>().druzhok = prefabs::Druzhok(); }};
}
}  // namespace
YOLKA_PREFAB(WalkerSpawner, walkerSpawner);
}  // namespace yolka
