// Props that stand still are merged into one draw per material and square of ground; one
// that moves, hides or changes leaves its batch and is drawn on its own, and copies made later
// are never merged.

#include "engine/render/LODGroup.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

struct StaticBatchesTest : RenderFixture {
  std::shared_ptr<Material> wood = std::make_shared<Material>("Standard", "Wood");
  std::shared_ptr<Material> stone = std::make_shared<Material>("Standard", "Stone");

  StaticBatchesTest() { addCamera("Eye").transform().setPosition({0, 2, -20}); }

  MeshRenderer& prop(const char* name, glm::vec3 at, std::shared_ptr<Material> m) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(at);
    o.add<MeshFilter>().sharedMesh = cube();  // a mesh of its own, as most props have
    MeshRenderer& r = o.add<MeshRenderer>();
    r.setSharedMaterial(std::move(m));
    return r;
  }
  void settle() {
    for (int k = 0; k <= StaticBatches::kSettleFrames + 1; ++k) frame();
  }
  // Copies drawn with a material, over every draw.
  int copies(const Material& m) const {
    int n = 0;
    for (const auto& d : device->draws()) n += d.material == &m ? d.instances : 0;
    return n;
  }
  int drawsOf(const Material& m) const {
    int n = 0;
    for (const auto& d : device->draws()) n += d.material == &m;
    return n;
  }
};

TEST_F(StaticBatchesTest, StillPropsMergeByMaterialAndLeaveWhenTheyChange) {
  // Within one square of ground (they start at multiples of its side).
  MeshRenderer& a = prop("A", {10, 0, 0}, wood);
  MeshRenderer& b = prop("B", {13, 0, 0}, wood);
  MeshRenderer& c = prop("C", {7, 0, 0}, wood);
  prop("D", {10, 0, 3}, stone);
  MeshRenderer& far = prop("Far", {300, 0, 0}, wood);  // another square, out of view
  frame();
  EXPECT_EQ(drawsOf(*wood), 3);
  settle();
  EXPECT_TRUE(a.mergedIntoStaticBatch());
  EXPECT_TRUE(far.mergedIntoStaticBatch());
  EXPECT_EQ(drawsOf(*wood), 1) << "the far square is out of view";
  EXPECT_EQ(drawsOf(*stone), 1);
  EXPECT_EQ(device->draws()[0].triangles + device->draws()[1].triangles, 4L * 12);

  // A door that swings open leaves, the others stay merged; a hidden one is not drawn at all.
  b.transform().setPosition({13, 1, 0});
  c.gameObject().setActive(false);
  frame();
  EXPECT_FALSE(b.mergedIntoStaticBatch());
  EXPECT_FALSE(c.mergedIntoStaticBatch());
  EXPECT_TRUE(a.mergedIntoStaticBatch());
  EXPECT_EQ(drawsOf(*wood), 2);
  EXPECT_EQ(copies(*wood), 2);
  long woodTriangles = 0;
  for (const auto& d : device->draws())
    if (d.material == wood.get()) woodTriangles += d.triangles;
  EXPECT_EQ(woodTriangles, 2L * 12);

  // Back in place it stays on its own: it has shown it moves.
  b.transform().setPosition({13, 0, 0});
  settle();
  EXPECT_FALSE(b.mergedIntoStaticBatch());
  // A material changed (a skin) takes it out too.
  a.setSharedMaterial(stone);
  frame();
  EXPECT_FALSE(a.mergedIntoStaticBatch());
  EXPECT_EQ(copies(*stone), 2);
}

TEST_F(StaticBatchesTest, MovingLevelledOutlinedAndLaterPropsAreNeverMerged) {
  MeshRenderer& walker = prop("Walker", {0, 0, 0}, wood);
  MeshRenderer& levelled = prop("Levelled", {2, 0, 0}, wood);
  levelled.gameObject().add<LODGroup>().lods.push_back({0.01f, {Ref<Renderer>(&levelled)}});
  MeshRenderer& shell = prop("Shell", {-2, 0, 0}, std::make_shared<Material>("Outline/Fill", "OutlineFill"));
  auto glass = std::make_shared<Material>("Standard", "Glass");
  glass->renderQueue = RenderQueue::Transparent;
  MeshRenderer& window = prop("Window", {0, 0, 2}, glass);
  for (int k = 0; k <= StaticBatches::kSettleFrames + 1; ++k) {
    walker.transform().setPosition({0.1f * float(k), 0, 0});
    frame();
  }
  MeshRenderer& spawned = prop("Spawned", {0, 0, -2}, wood);
  settle();
  for (const MeshRenderer* r : {&walker, &levelled, &shell, &window, &spawned})
    EXPECT_FALSE(r->mergedIntoStaticBatch()) << r->gameObject().name();
  EXPECT_EQ(graphics->staticBatches().mergedRenderers(), 0);
}

TEST_F(StaticBatchesTest, ANewSceneStartsOver) {
  MeshRenderer& a = prop("A", {0, 0, 0}, wood);
  settle();
  ASSERT_TRUE(a.mergedIntoStaticBatch());
  graphics->sceneUnloaded();
  EXPECT_FALSE(a.mergedIntoStaticBatch());
  EXPECT_TRUE(graphics->staticBatches().batches().empty());
  frame();
  EXPECT_EQ(copies(*wood), 1);
  settle();
  EXPECT_TRUE(a.mergedIntoStaticBatch());
}

}  // namespace
}  // namespace yolka::test
