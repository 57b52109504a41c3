// The chopping block: a stump with an axe in it that swings through each
// chop; the firewood pieces land on the snow in front.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/MeshBuilder.h"
#include "game/household/RubkaDrov.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/household/StationLooks.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::prefabs {
using namespace household;

namespace {

Template block() {
  return {"ChoppingBlock", [](GameObject& root) {
            MeshBuilder b;
            b.cylinder({0, 0, 0}, 0.35f, 0.55f, 10, kWood);
            b.cylinder({0, 0.55f, 0}, 0.33f, 0.01f, 10, {0.8f, 0.65f, 0.45f, 1.0f});  // the cut face
            paint(root, b, "ChoppingBlock");
            usable(root, {0.8f, 1.9f, 0.8f}, {0.0f, 0.95f, 0.0f});
            auto& anim = root.add<Animator>();
            anim.states = {{"idle"}, {"rubka", 0.8f, false, "idle"}};
            auto& rubka = root.add<RubkaDrov>();
            rubka.anim = anim;
            rubka.poleno = Firewood();
            rubka.audChop = sound(root, "chop");

            // The axe turns about its pivot above the block's back edge.
            GameObject& pivot = child(root, "Axe", {0.0f, 0.6f, 0.4f});
            GameObject& axe = child(pivot, "Head", {0.0f, 0.0f, -0.45f});
            MeshBuilder a;
            a.box({0, 0, 0.22f}, {0.05f, 0.05f, 0.7f}, kDarkWood);     // handle
            a.box({0, -0.06f, -0.13f}, {0.03f, 0.2f, 0.14f}, kStone);  // blade
            paint(axe, a, "Axe");
            auto& swing = root.add<AxeSwing>();
            swing.anim = anim;
            swing.pivot = pivot.transform();

            const glm::vec3 kSpots[] = {{-0.6f, 0.1f, -0.7f}, {0.0f, 0.1f, -0.9f}, {0.6f, 0.1f, -0.7f}};
            for (int k = 0; k < 3; ++k)
              rubka.spawnPoints.push_back(child(root, "Spawn" + std::to_string(k), kSpots[k]).transform());

            GameObject& c = kit::canvas(root, 0, kHud);
            rubka.podskazkaText =
                kit::keyed(hint(c, "Hint", "Возьми в руку полено · Hold a log to chop it"), "chop.hint");
          }};
}

}  // namespace

Template ChoppingBlock() {
  return block();
}

YOLKA_PREFAB(ChoppingBlock, ChoppingBlock);

}  // namespace yolka::prefabs
