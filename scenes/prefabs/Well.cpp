// The well: a ring of stones under a little roof with a winch; the kettle
// stands on the rim and hangs on the rope while it fills.

#include "engine/render/MeshBuilder.h"
#include "game/household/KolodecInteract.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::prefabs {
using namespace household;

namespace {

// Builds the well as a single mesh on the root, then two kettles from the shape made here: one
// standing by the rim and one on a rope, which starts hidden. KolodecInteract gets both objects
// and the hint label, so it can swap them without building anything.
MeshBuilder kettleMesh() {
  MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.12f, 0.18f, 10, kKettle);
  b.cone({0, 0.18f, 0}, 0.1f, 0.06f, 10, kKettle, kKettle);
  b.box({0.14f, 0.12f, 0}, {0.1f, 0.03f, 0.03f}, kKettle);
  return b;
}

Template well() {
  return {"Well", [](GameObject& root) {
            MeshBuilder b;
            b.cylinder({0, 0, 0}, 0.75f, 0.8f, 12, kStone);
            // The disc spans 0.78 to 0.81, so its top lies 0.01 above the stone cylinder, which
            // ends at 0.8; any lower and the stone would cover it.
            b.cylinder({0, 0.78f, 0}, 0.6f, 0.03f, 12, {0.05f, 0.07f, 0.12f, 1.0f});  // the water far down
            // Centred at 1.25 and 1.7 tall, the posts run from 0.4, inside the stone, to 2.1,
            // where the roof begins.
            for (float x : {-0.7f, 0.7f}) b.box({x, 1.25f, 0}, {0.1f, 1.7f, 0.1f}, kDarkWood);
            b.box({0, 1.75f, 0}, {1.5f, 0.1f, 0.1f}, kWood);  // the winch
            b.prism({0, 2.1f, 0}, {1.8f, 0.0f, 1.2f}, 0.5f, {0.88f, 0.92f, 0.98f, 1.0f}, kWood);
            paint(root, b, "Well");
            usable(root, {1.6f, 1.9f, 1.6f}, {0.0f, 0.95f, 0.0f});
            sound(root, "splash");  // the filling sound
            auto& w = root.add<KolodecInteract>();

            GameObject& standing = child(root, "KettleByWell", {0.45f, 0.8f, -0.45f});
            paint(standing, kettleMesh(), "WellKettle");
            w.chainikObj = standing;
            GameObject& hanging = hiddenChild(root, "KettleFilling", {0.0f, 1.3f, 0.0f});
            MeshBuilder rope;
            // From 1.3 the rope reaches 1.74, inside the winch beam (1.7 to 1.8).
            rope.box({0, 0.22f, 0}, {0.02f, 0.44f, 0.02f}, {0.8f, 0.7f, 0.5f, 1.0f});
            paint(hanging, rope, "Rope");
            paint(child(hanging, "Kettle"), kettleMesh(), "WellKettle");
            w.chainikAnim = hanging;

            GameObject& c = kit::canvas(root, 0, kHud);
            w.textPods =
                kit::keyed(hint(c, "Hint", "Возьми в руку чайник · Hold the kettle to fill it"), "well.hint");
          }};
}

}  // namespace

// Gives other files a way to the template, since well() has internal linkage.
Template Well() {
  return well();
}

YOLKA_PREFAB(Well, Well);

}  // namespace yolka::prefabs
