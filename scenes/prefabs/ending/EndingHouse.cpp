// The house of the ending: log walls, a snowy roof, the door and two lit windows facing -z, a chimney.
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/ending/EndingLooks.h"

namespace yolka {
namespace {
Template endingHouse() {
  return {"EndingHouse", [](GameObject& root) {
            using namespace ending;
            MeshBuilder house;
            house.box({0.0f, 1.6f, 0.0f}, {7.0f, 3.2f, 5.0f}, kLogs);
            house.prism({0.0f, 3.2f, 0.0f}, {7.6f, 0.0f, 5.6f}, 2.0f, kRoof, kLogs);
            house.box({0.0f, 1.1f, -2.52f}, {1.1f, 2.2f, 0.05f}, {0.3f, 0.18f, 0.1f, 1.0f});  // door
            for (float x : {-2.3f, 2.3f})
              house.box({x, 1.7f, -2.52f}, {1.0f, 0.9f, 0.05f}, {1.0f, 0.75f, 0.35f, 1.0f});
            house.box({2.2f, 5.0f, 0.8f}, {0.6f, 1.6f, 0.6f}, {0.5f, 0.45f, 0.45f, 1.0f});  // chimney
            paint(root, house);
          }};
}
}  // namespace
YOLKA_PREFAB(EndingHouse, endingHouse);
}  // namespace yolka
