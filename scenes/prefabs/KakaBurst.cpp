// What Dovan leaves for a cucumber: a short burst of droppings, then the spawner goes.
#include "engine/core/Runtime.h"
#include "game/story/Dropping.h"
#include "game/story/DroppingTimers.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template kakaBurst() {
  return {"KakaBurst", [](GameObject& root) {
            auto& spawn = root.add<kakaxaSpawn>();
            spawn.x = 12;  // three droppings
            spawn.kaka = PrefabLibrary::make("Kaka");
            spawn.point = root.transform();
            root.add<destroyTimer>().timer = 2.0f;
          }};
}
}  // namespace
YOLKA_PREFAB(KakaBurst, kakaBurst);
}  // namespace yolka
