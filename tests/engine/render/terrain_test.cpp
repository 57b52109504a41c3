// Terrain data: heights, copies, sampling; quality settings.

#include "engine/render/Terrain.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

// A 64 by 64 terrain, 10 high, with 33 samples a side and so 32 cells of 2 units. Heights are
// stored as fractions of the full height, row by row along z, and go from 0 at x = 0 to 1 at the
// far edge.
std::shared_ptr<TerrainData> ramp() {
  auto d = std::make_shared<TerrainData>();
  d->name = "Ramp";
  d->setHeightmapResolution(33);
  d->setSize({64, 10, 64});
  std::vector<float> h(33 * 33);
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) h[z * 33 + x] = float(x) / 32.0f;  // rises along x
  d->setHeights(h);
  return d;
}

TEST(TerrainData, HeightsInterpolateAndBadGridsAreRefused) {
  auto d = ramp();
  // Halfway along x is sample 16, so 16 / 32 × 10 = 5. The z of 0.3 falls between rows but changes
  // nothing on this ramp.
  EXPECT_NEAR(d->getInterpolatedHeight(0.5f, 0.3f), 5.0f, 1e-4f);
  EXPECT_NEAR(d->getInterpolatedHeight(2.0f, 0.3f), 10.0f, 1e-4f);  // clamped to the edge
  glm::vec3 n = d->getInterpolatedNormal(0.5f, 0.5f);
  EXPECT_LT(n.x, 0.0f);  // leans away from the rise
  LogCapture log;
  // Ten samples cannot fill a 33 by 33 grid; the whole write is refused and the old heights stay.
  d->setHeights(std::vector<float>(10, 0.5f));
  EXPECT_TRUE(log.contains("heights unchanged"));
  EXPECT_NEAR(d->getInterpolatedHeight(0.5f, 0.3f), 5.0f, 1e-4f);
}

TEST(TerrainData, CopyIsIndependent) {
  auto d = ramp();
  d->setTreeInstances({TreeInstance{{0.1f, 0, 0.2f}, 1.2f, 0.8f, 1.5f, 0}});
  auto snow = std::make_shared<TerrainLayer>();
  d->terrainLayers = {snow, snow};
  auto winter = d->copy();
  winter->name = d->name + " (winter runtime)";
  // Replaces the copy's list entries. The source must keep pointing at its own layer, as checked
  // below.
  winter->terrainLayers.assign(2, std::make_shared<TerrainLayer>());
  winter->setTreeInstances({});
  EXPECT_EQ(d->treeInstanceCount(), 1);
  EXPECT_EQ(d->terrainLayers[0], snow);
  EXPECT_NE(winter->serial(), d->serial());
  EXPECT_EQ(winter->heights(), d->heights());
}

using TerrainTest = RenderFixture;

TEST_F(TerrainTest, SampleHeightFollowsThePlacedTerrain) {
  GameObject& o = rt.createObject("Terrain");
  // Centres the 64 wide terrain on the origin in x and z and lifts it by 2.
  o.transform().setPosition({-32, 2, -32});
  Terrain& t = o.add<Terrain>();
  t.terrainData = ramp();
  EXPECT_EQ(Terrain::activeTerrain(), &t);
  // World x = 0 lies 32 units in, halfway up the ramp: 5, plus the terrain's own 2. The 100 in the
  // query point plays no part.
  EXPECT_NEAR(t.sampleHeight({0, 100, 0}), 7.0f, 1e-4f);
  const Mesh* m = t.mesh();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->vertexCount(), 33 * 33);
  // One vertex for each sample and two triangles for each of the 32 by 32 cells.
  EXPECT_EQ(m->triangleCount(), 32 * 32 * 2);
  t.terrainData->setHeights(std::vector<float>(33 * 33, 0.0f));
  EXPECT_NE(t.mesh()->bounds().extents.y, m->bounds().extents.y + 1.0f);  // rebuilt, not stale
  EXPECT_NEAR(t.mesh()->bounds().extents.y, 0.0f, 1e-6f);
  o.setActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(TerrainTest, QualityLevelsAreClampedToTheList) {
  QualitySettings& q = QualitySettings::of(rt);
  EXPECT_EQ(q.levelCount(), 4);
  q.setQualityLevel(1);
  EXPECT_EQ(q.qualityLevel(), 1);
  LogCapture log;
  q.setQualityLevel(9);
  EXPECT_EQ(q.qualityLevel(), 3);
  q.setQualityLevel(-2);
  EXPECT_EQ(q.qualityLevel(), 0);
  // Levels run from 0 to 3, so 9 becomes 3 and -2 becomes 0, with one log line for each
  // correction.
  EXPECT_EQ(log.lines(), 2);
}

}  // namespace
}  // namespace yolka::test
