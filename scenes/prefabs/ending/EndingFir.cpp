// The ending's fir: a trunk and four tiers; the good ending hangs its lights on it.
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/ending/EndingLooks.h"

namespace yolka {
namespace {
Template endingFir() {
  return {"EndingFir", [](GameObject& root) {
            using namespace ending;
            MeshBuilder fir;
            fir.cylinder({0.0f, 0.0f, 0.0f}, 0.25f, 1.0f, 8, kLogs);
            for (int k = 0; k < 4; ++k) {
              const float y = 0.8f + 1.3f * float(k);
              fir.cone({0.0f, y, 0.0f}, 2.2f - 0.45f * float(k), 2.0f, 12, kFir, kFirTop);
            }
            paint(root, fir);
          }};
}
}  // namespace
YOLKA_PREFAB(EndingFir, endingFir);
}  // namespace yolka
