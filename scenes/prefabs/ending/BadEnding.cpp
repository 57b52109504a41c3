// The bad ending, hidden until Konzovka picks it: the fir stays dark, Bumko
// (bigger, red-eyed) and Dovan look in at the windows under a red light.
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/ending/EndingLooks.h"

namespace yolka {
namespace {
Template badEnding() {
  return {"BadEnding", [](GameObject& root) {
            using namespace ending;
            caption(root, "ending.bad", {0.4f, 0.05f, 0.05f, 0.85f}, "Ночь не удалась · A bad night",
                    "Dovan is still thirsty, and Bumko is looking in at the windows.");
            // At the windows, turned half to the house.
            GameObject& hungry = bumko(root, {-0.6f, 0.0f, 4.6f});
            hungry.transform().setLocalEulerAngles({0.0f, 150.0f, 0.0f});
            GameObject& thirsty = dovan(root, {4.6f, 2.2f, 4.6f});
            thirsty.transform().setLocalEulerAngles({0.0f, 210.0f, 0.0f});
            glow(root, {1.0f, 2.5f, 3.0f}, {1.0f, 0.15f, 0.1f, 1.0f}, 1.5f, 9.0f);
            root.setActive(false);
          }};
}
}  // namespace
YOLKA_PREFAB(BadEnding, badEnding);
}  // namespace yolka
