// The sandbox village dressed for winter, as the null device sees a frame.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Terrain.h"
#include "engine/render/null/NullDevice.h"
#include "game/environment/NewYearEnvironment.h"
#include "game/environment/UniformTreeDistanceLOD.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

struct WinterSandbox : ::testing::Test {
  Runtime rt;
  NullDevice* device = nullptr;
  Graphics* graphics = nullptr;

  WinterSandbox() {
    auto d = std::make_unique<NullDevice>();
    device = d.get();
    graphics = &rt.emplaceModule<Graphics>(rt, std::move(d));
    registerScenes(rt.scenes());
    EXPECT_TRUE(rt.scenes().loadNow("sandbox"));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.step(1.0f / 60.0f);
  }
};

TEST_F(WinterSandbox, TheVillageFrameStaysWithin150DrawCallsWith20000Trees) {
  frames(3);
  auto* lod = rt.findObjectOfType<UniformTreeDistanceLOD>();
  ASSERT_NE(lod, nullptr);
  EXPECT_EQ(lod->InstanceCount(), 20000);
  int trees = 0, treeInstances = 0, terrainTrees = 0;
  for (const auto& d : device->draws()) {
    if (d.source == DrawSource::TerrainTrees) ++terrainTrees;
    if (d.source == DrawSource::Submitted && d.meshName.rfind("SnowyFir", 0) == 0) {
      ++trees;
      treeInstances += d.instances;
    }
  }
  EXPECT_EQ(terrainTrees, 0);
  // The camera looks north from the middle of the valley: the trees behind it are not drawn.
  EXPECT_GT(treeInstances, 3000);
  EXPECT_LT(treeInstances, (lod->NearTrees + lod->FarTrees) / 2);
  const FrameStats& s = graphics->lastFrame();
  EXPECT_GT(s.shadowCasterDrawCalls, 0);  // the moon casts
  EXPECT_LE(s.drawCalls + s.shadowCasterDrawCalls, 150) << trees << " tree draws";
  // This view at 1280 x 720 drew 1.39 million triangles when nothing of the ground or the
  // forest was culled, 408,472 with culling but the near firs out to 70 m and the ground in
  // full everywhere, and 82,884 before the moon cast shadows: a software renderer pays for
  // each one, in the shadow pass as in the view.
  EXPECT_LE(s.triangles + s.shadowCasterTriangles, 55000) << s.triangles << " + " << s.shadowCasterTriangles;

  // Switched off, the renderer hands the forest back to the terrain at the distance it captured.
  lod->setEnabled(false);
  frames(1);
  terrainTrees = 0;
  for (const auto& d : device->draws()) terrainTrees += d.source == DrawSource::TerrainTrees;
  EXPECT_GT(terrainTrees, 0);
  EXPECT_EQ(rt.findObjectOfType<Terrain>()->treeDistance, 220.0f);
}

TEST_F(WinterSandbox, SnowStaysOutOfTheHut) {
  frames(2);
  auto* winter = rt.findObjectOfType<NewYearEnvironment>();
  ASSERT_NE(winter, nullptr);
  GameObject* hut = rt.findPath("/Village/hatka_sf");
  ASSERT_NE(hut, nullptr);
  const glm::vec3 inside = hut->transform().position() + glm::vec3(0, 1.5f, 0);
  EXPECT_TRUE(winter->roofMask().Contains(inside));
  EXPECT_FALSE(winter->roofMask().Contains(inside + glm::vec3(0, 0, -4)));  // in the yard before the door
  // Stand in the doorway: after a few seconds of snow no live flake is under any roof.
  Camera* eye = Camera::main();
  ASSERT_NE(eye, nullptr);
  eye->transform().setPosition(inside + glm::vec3(0, 0.1f, -1.9f));
  frames(240);
  const auto& flakes = winter->snowfall->particles();
  ASSERT_GT(flakes.size(), 300u);
  int indoors = 0;
  for (const Particle& p : flakes)
    if (p.remainingLifetime > 0.0f && winter->roofMask().Contains(p.position)) ++indoors;
  EXPECT_EQ(indoors, 0);
}

}  // namespace
}  // namespace yolka
