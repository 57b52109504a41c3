// The sandbox's world as the null device sees it: what one frame draws, and
// the free camera.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Terrain.h"
#include "engine/render/null/NullDevice.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

struct SandboxWorld : ::testing::Test {
  Runtime rt;
  NullDevice* device = nullptr;

  SandboxWorld() {
    auto d = std::make_unique<NullDevice>();
    device = d.get();
    rt.emplaceModule<Graphics>(rt, std::move(d));
    registerScenes(rt.scenes());
    EXPECT_TRUE(rt.scenes().loadNow("sandbox"));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.step(1.0f / 60.0f);
  }
};

TEST_F(SandboxWorld, AFrameDrawsTerrainInstancedTreesSnowAndTheOutline) {
  frames(2);
  int terrain = 0, treeDraws = 0, treeInstances = 0;
  int mask = -1, fill = -1;
  for (int i = 0; i < device->drawCalls(); ++i) {
    const auto& d = device->draws()[i];
    if (d.source == DrawSource::Terrain) ++terrain;
    // The winter dress hands the forest to the instanced tree renderer.
    if (d.source == DrawSource::Submitted && d.meshName.rfind("SnowyFir", 0) == 0) {
      ++treeDraws;
      treeInstances += d.instances;
      EXPECT_TRUE(d.instanced);
      EXPECT_LE(d.instances, Graphics::kMaxInstances);
    }
    if (d.materialName == "OutlineMask") mask = i;
    if (d.materialName == "OutlineFill") fill = i;
  }
  // The ground in view, in chunks: not all of them, as the camera looks north from the middle.
  EXPECT_GE(terrain, 1);
  EXPECT_LT(terrain, int(rt.findObjectOfType<Terrain>()->chunks().size()));
  EXPECT_GT(treeInstances, 1000);  // the forest in view, in a handful of calls
  EXPECT_LT(treeDraws, 40);
  ASSERT_GE(mask, 0);
  EXPECT_GT(fill, mask);  // the mask pass comes first
  ASSERT_EQ(device->particleBatches().size(), 1u);
  EXPECT_GT(device->particleBatches()[0].count, 500);  // prewarmed: snow is falling from the first frame
}

TEST_F(SandboxWorld, FreeCameraFliesAndStaysAboveTheSnow) {
  Component* fly = rt.findComponentByType("FreeCamera");
  ASSERT_NE(fly, nullptr);
  Transform& t = fly->transform();
  const glm::vec3 start = t.position();

  struct Set : Visitor {
    std::string_view name;
    Value value;
    void visitField(std::string_view n, const FieldRef& f) override {
      if (n == name) f.set(value);
    }
  };
  auto set = [&](std::string_view name, Value v) {
    Set s;
    s.name = name;
    s.value = std::move(v);
    fly->reflect(s);
  };
  set("moveInput", Value::vector({0, 0, 1, 0}, 3));
  frames(60);
  EXPECT_GT(t.position().z, start.z + 4.0f);  // forward is +z at the start

  set("moveInput", Value::vector({0, -1, 0, 0}, 3));
  frames(120);
  Terrain* ground = Terrain::activeTerrain();
  ASSERT_NE(ground, nullptr);
  EXPECT_GT(t.position().y, ground->sampleHeight(t.position()));
}

}  // namespace
}  // namespace yolka
