// Lays droppings where it stands, one every two counts of x (x = 10: five).
#include "engine/core/Runtime.h"
#include "game/story/Dropping.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template droppingSpawner() {
  return {"DroppingSpawner", [](GameObject& root) {
            auto& spawn = root.add<kakaxaSpawn>();
            spawn.x = 10;
            spawn.kaka = PrefabLibrary::make("Kaka");
            spawn.point = root.transform();
          }};
}
}  // namespace
YOLKA_PREFAB(DroppingSpawner, droppingSpawner);
}  // namespace yolka
