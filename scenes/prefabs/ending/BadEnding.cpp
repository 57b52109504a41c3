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
            GameObject& bumko = shape(root, "Bumko", bumkoMesh(false), {-0.2f, 0.0f, 4.8f});
            bumko.transform().setLocalScale(glm::vec3(1.3f));
            shape(root, "Dovan", dovanMesh(false), {4.8f, 2.2f, 5.0f});
            glow(root, {1.0f, 2.5f, 3.0f}, {1.0f, 0.15f, 0.1f, 1.0f}, 1.5f, 9.0f);
            root.setActive(false);
          }};
}
}  // namespace
YOLKA_PREFAB(BadEnding, badEnding);
}  // namespace yolka
