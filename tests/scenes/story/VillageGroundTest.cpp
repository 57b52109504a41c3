// The village's buildings on their ground: the snow terrain must not rise through
// the floorboards anywhere inside a log house (the bathhouse stands where the
// hills begin, so its ground is levelled).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Terrain.h"
#include "game/player/Footsteps.h"
#include "tests/support/HeadlessScenes.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

TEST(VillageGround, NoLogHouseHasSnowGroundAboveItsFloor) {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  {
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("village"));
    rt.step(1.0f / 60.0f);
    const Terrain* ground = Terrain::activeTerrain();
    ASSERT_NE(ground, nullptr);
    std::vector<FloorSurface*> floors;
    rt.findObjectsOfType(floors);
    ASSERT_GE(floors.size(), 3u);  // the house, the bathhouse, the stable
    for (const FloorSurface* f : floors) {
      const Transform& t = f->transform();
      const float base = t.position().y;
      float worst = -INFINITY;
      // A grid over the room, clear of the walls.
      for (float u = -0.45f; u <= 0.451f; u += 0.05f)
        for (float v = -0.45f; v <= 0.451f; v += 0.05f) {
          const glm::vec3 local = f->center + glm::vec3(u * f->size.x, -f->center.y, v * f->size.z);
          worst = std::max(worst, ground->sampleHeight(t.transformPoint(local)) - base);
        }
      EXPECT_LT(worst, 0.02f) << f->gameObject().path() << ": the ground rises " << worst
                              << " m over the floor";
    }
  }
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace yolka::test
