// The moonlight's shadow pass: which draws cast, and the map's size by quality level.

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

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
  EXPECT_EQ(device->cameraViews()[0].shadow.resolution, 0);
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
    frame();
    const int size = device->cameraViews()[0].shadow.resolution;
    EXPECT_GE(size, last) << level;
    EXPECT_GE(size, 512);
    last = size;
  }
  EXPECT_GT(last, 512);
}

}  // namespace
}  // namespace yolka::test
