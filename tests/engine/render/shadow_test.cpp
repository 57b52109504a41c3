// The moonlight's shadow pass: which draws cast, and the map's size by quality level.

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/StaticBatches.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

// A scene with one shadow-casting light and one camera, to which each test adds boxes. Every box
// stays at the origin, ten units in front of the camera, so whether it is drawn or casts depends
// on its mode and queue and not on its place.
struct ShadowTest : RenderFixture {
  std::shared_ptr<Mesh> mesh = cube();
  Light* moon = nullptr;

  ShadowTest() {
    GameObject& m = rt.createObject("Moon");
    m.transform().setEulerAngles({40, 30, 0});
    moon = &m.add<Light>();
    moon->shadows = LightShadows::Hard;
    Camera& c = addCamera("Eye");
    c.transform().setPosition({0, 1, -10});
  }
  // The material takes the object's name because mainDraws() finds draws by material name. Each
  // box gets its own material, so setting the queue of one leaves the others alone.
  MeshRenderer& box(const char* name, ShadowCastingMode mode, int queue = RenderQueue::Geometry) {
    GameObject& o = rt.createObject(name);
    o.add<MeshFilter>().sharedMesh = mesh;
    MeshRenderer& r = o.add<MeshRenderer>();
    auto mat = std::make_shared<Material>("Standard", name);
    mat->renderQueue = queue;
    r.setSharedMaterial(mat);
    r.shadowCastingMode = mode;
    return r;
  }
  int mainDraws(const char* material) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& d : device->draws()) n += d.materialName == material;
    return n;
  }
};

TEST_F(ShadowTest, CastersAreTheDrawsWithAShadowModeAndShadowsOnlyStaysOutOfTheImage) {
  box("On", ShadowCastingMode::On);
  box("TwoSided", ShadowCastingMode::TwoSided);
  box("Only", ShadowCastingMode::ShadowsOnly);
  box("Off", ShadowCastingMode::Off);
  box("Glass", ShadowCastingMode::On, RenderQueue::Transparent);
  frame();
  // Depth only, so the three copies of the one cube cast in one instanced draw.
  ASSERT_EQ(device->shadowCasters().size(), 1u);
  EXPECT_EQ(device->shadowCasters()[0].instances, 3);
  EXPECT_EQ(graphics->lastFrame().shadowCasterDrawCalls, 1);
  EXPECT_EQ(mainDraws("Only"), 0);
  EXPECT_EQ(mainDraws("On") + mainDraws("Off") + mainDraws("Glass") + mainDraws("TwoSided"), 4);
  ASSERT_EQ(device->cameraViews().size(), 1u);
  EXPECT_EQ(device->cameraViews()[0].shadow.resolution, QualitySettings::of(rt).shadowResolution());
}

TEST_F(ShadowTest, NoPassWithoutAShadowedMoon) {
  box("On", ShadowCastingMode::On);
  moon->shadows = LightShadows::None;
  frame();
  EXPECT_TRUE(device->shadowCasters().empty());
  // A resolution of 0 tells the camera view that there is no shadow map.
  EXPECT_EQ(device->cameraViews()[0].shadow.resolution, 0);
  // Shadows go back on first, so that the inactive light object is the only reason left for an
  // empty pass.
  moon->shadows = LightShadows::Soft;
  moon->gameObject().setActive(false);
  frame();
  EXPECT_TRUE(device->shadowCasters().empty());
}

TEST_F(ShadowTest, MapSizeFollowsTheQualityLevel) {
  box("On", ShadowCastingMode::On);
  QualitySettings& q = QualitySettings::of(rt);
  int last = 0;
  for (int level = 0; level < q.levelCount(); ++level) {
    q.setQualityLevel(level);
    // The size is read from the view of the last drawn frame, so each level needs a frame of its
    // own.
    frame();
    const int size = device->cameraViews()[0].shadow.resolution;
    EXPECT_GE(size, last) << level;
    EXPECT_GE(size, 512);
    last = size;
  }
  // The loop alone would accept 512 at every level; this proves that the size grows somewhere on
  // the way up.
  EXPECT_GT(last, 512);
}

// What stands still is drawn into the kept map only when it or the map's place changes; what
// moves is drawn every frame over a copy of it, and with nothing moving the kept map is read
// as it is. A device that keeps no maps gets every caster every frame.
TEST_F(ShadowTest, StillCastersAreKeptAndMovingOnesDrawnEveryFrame) {
  MeshRenderer& still = box("Still", ShadowCastingMode::On);
  MeshRenderer& mover = box("Mover", ShadowCastingMode::On);
  float x = 0.0f;
  auto step = [&] {
    mover.transform().setPosition({x += 0.01f, 0, 0});
    frame();
  };
  for (int k = 0; k <= StaticBatches::kSettleFrames + 1; ++k) step();
  ASSERT_TRUE(still.mergedIntoStaticBatch());
  step();
  using P = std::vector<ShadowPass>;
  EXPECT_EQ(device->shadowPasses(), P{ShadowPass::Moving}) << "the still map is kept";
  ASSERT_EQ(device->shadowCasters().size(), 1u);
  EXPECT_EQ(device->shadowCasters()[0].instances, 1);
  EXPECT_FALSE(graphics->lastFrame().shadowStillRedrawn);

  // A step of the eye within the map's stride keeps it; a walk of many metres draws it again.
  Camera& eye = *graphics->cameras()[0];
  eye.transform().setPosition({0.5f, 1, -10});
  step();
  EXPECT_EQ(device->shadowPasses(), P{ShadowPass::Moving});
  eye.transform().setPosition({0, 1, -50});  // back along the view: both boxes stay in sight
  step();
  EXPECT_EQ(device->shadowPasses(), (P{ShadowPass::Still, ShadowPass::Moving}));

  // Nothing moving: no pass at all, the camera reads the kept map.
  mover.gameObject().setActive(false);
  frame();
  EXPECT_TRUE(device->shadowPasses().empty());
  EXPECT_TRUE(device->keptShadowsUsed());
  // The still prop itself moving (a door swung open) draws the still map again, without it.
  still.transform().setPosition({0, 0, 1});
  frame();
  frame();
  EXPECT_FALSE(still.mergedIntoStaticBatch());
  EXPECT_EQ(device->shadowPasses(), P{ShadowPass::Moving});

  device->keepsMaps = false;
  mover.gameObject().setActive(true);
  frame();
  EXPECT_EQ(device->shadowPasses(), P{ShadowPass::Full});
  int copies = 0;
  for (const auto& c : device->shadowCasters()) copies += c.instances;
  EXPECT_EQ(copies, 2);
}

}  // namespace
}  // namespace yolka::test
