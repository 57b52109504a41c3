// The good ending, hidden until Konzovka picks it: the fir lit, and Bumko and
// Dovan by the door with a pie and a mug. Placed where the yard's origin is.
#include <cmath>

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/ending/EndingLooks.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template goodEnding() {
  return {
      "GoodEnding", [](GameObject& root) {
        using namespace ending;
        caption(root, "ending.good", {0.1f, 0.35f, 0.2f, 0.85f}, "С Новым годом! · Happy New Year!",
                "Bumko is full and Dovan has had his tea. The night is yours.");

        // The garland round the fir (which stands at -5.5, 0, 6).
        GameObject& fir = root.runtime().createObject("FirLights", &root.transform());
        fir.transform().setLocalPosition({-5.5f, 0.0f, 6.0f});
        MeshBuilder garland;
        const glm::vec4 colours[] = {{1.0f, 0.2f, 0.2f, 1.0f},
                                     {1.0f, 0.85f, 0.2f, 1.0f},
                                     {0.3f, 0.6f, 1.0f, 1.0f},
                                     {0.4f, 1.0f, 0.4f, 1.0f}};
        for (int k = 0; k < 24; ++k) {
          const float a = float(k) * 2.4f;
          const float y = 1.0f + 0.22f * float(k);
          const float r = 2.0f - 0.33f * (y - 0.8f);
          garland.box({r * std::cos(a), y, r * std::sin(a)}, glm::vec3(0.22f), colours[k % 4]);
        }
        garland.cone({0.0f, 6.0f, 0.0f}, 0.35f, 0.7f, 5, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.7f, 1.0f});
        shape(fir, "Garland", garland);
        glow(fir, {0.0f, 3.0f, -1.5f}, {1.0f, 0.8f, 0.5f, 1.0f}, 2.0f, 10.0f);

        GameObject& fed = bumko(root, {-0.8f, 0.0f, 3.6f});
        // Held out below his mouth, large and tipped up to the gate camera: level and
        // life-sized it reads from there as a thin line in his teeth.
        GameObject& pie = kit::child(fed, "Pie", {0.0f, 1.55f, 1.35f});
        pie.transform().setLocalEulerAngles({55.0f, 0.0f, 0.0f});
        pie.transform().setLocalScale(glm::vec3(1.9f));
        kit::characters::pie(pie);
        MeshBuilder mug;
        mug.cylinder({0.0f, 0.0f, 0.0f}, 0.15f, 0.3f, 8, {0.8f, 0.2f, 0.2f, 1.0f});
        GameObject& quenched = dovan(root, {4.4f, 1.8f, 3.6f});
        shape(quenched.transform().find("Look")->gameObject(), "Mug", mug, {0.55f, -0.2f, 0.5f});
        glow(root, {1.5f, 2.0f, 4.5f}, {1.0f, 0.7f, 0.4f, 1.0f}, 1.5f, 8.0f);
        root.setActive(false);
      }};
}
}  // namespace
YOLKA_PREFAB(GoodEnding, goodEnding);
}  // namespace yolka
