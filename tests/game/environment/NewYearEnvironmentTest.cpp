// The winter director: dressing and undressing the terrain, and the snowfall's follow step.

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/null/NullDevice.h"
#include "game/environment/NewYearEnvironment.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// The build function does nothing, since these tests tell templates apart by name alone.
Template named(const char* name) {
  return Template{name, [](GameObject&) {}};
}

// Supplies a summer terrain, a snowfall and one camera. The density and the two lightmap indices
// get distinct values, so a test can see whether each was put back.
struct WinterFixture : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  Terrain* terrain = nullptr;
  std::shared_ptr<TerrainData> data;
  std::shared_ptr<Material> summerMaterial = std::make_shared<Material>("Terrain", "Summer");
  ParticleSystem* snow = nullptr;
  Camera* camera = nullptr;

  WinterFixture() {
    // The null device lets the rendering module exist without a graphics card.
    rt.emplaceModule<Graphics>(rt, std::make_unique<NullDevice>());
    GameObject& t = rt.createObject("Terrain");
    terrain = &t.add<Terrain>();
    data = std::make_shared<TerrainData>();
    data->name = "Valley";
    data->terrainLayers = {std::make_shared<TerrainLayer>(), std::make_shared<TerrainLayer>()};
    data->setTreePrototypes(
        {TreePrototype{named("Pine")}, TreePrototype{named("Birch")}, TreePrototype{named("Oak")}});
    terrain->terrainData = data;
    terrain->materialTemplate = summerMaterial;
    terrain->detailObjectDensity = 0.8f;
    terrain->lightmapIndex = 3;
    terrain->realtimeLightmapIndex = 4;
    GameObject& s = rt.createObject("Snowfall");
    snow = &s.add<ParticleSystem>();
    s.add<ParticleSystemRenderer>();
    GameObject& c = rt.createObject("Eye");
    camera = &c.add<Camera>();
  }

  // The winter object starts when the build scope closes on return, with all its fields set.
  // Callers can therefore check IsApplied() without running a frame. The runtime owns the object,
  // so the returned reference lasts until the object is destroyed.
  NewYearEnvironment& director(std::vector<Template> snowy = {named("SnowyPine")}) {
    Runtime::BuildScope scope(rt);
    GameObject& o = rt.createObject("Winter");
    NewYearEnvironment& d = o.add<NewYearEnvironment>();
    d.terrain = terrain;
    d.snowLayer = std::make_shared<TerrainLayer>();
    d.snowLayer->name = "Snow";
    d.snowTerrainMaterial = std::make_shared<Material>("Terrain", "Snow");
    d.snowyTreePrefabs = std::move(snowy);
    d.snowfall = snow;
    return d;
  }
  void moveCamera(glm::vec3 p) { camera->transform().setPosition(p); }
};

TEST_F(WinterFixture, DressesTheTerrainAndGivesEverythingBackWhenDestroyed) {
  // Two templates for three prototypes: the first replaces Pine, the empty second leaves Birch,
  // and Oak has no counterpart.
  NewYearEnvironment& d = director({named("SnowyPine"), Template{}});
  ASSERT_TRUE(d.IsApplied());
  TerrainData& w = *terrain->terrainData;
  EXPECT_NE(&w, data.get());
  EXPECT_EQ(w.name, "Valley (winter runtime)");
  ASSERT_EQ(w.terrainLayers.size(), 2u);
  EXPECT_EQ(w.terrainLayers[0], d.snowLayer);
  EXPECT_EQ(w.terrainLayers[1], d.snowLayer);
  // Shorter than the prototype list, and with an empty slot: those keep their templates.
  EXPECT_EQ(w.treePrototypes()[0].prefab.name, "SnowyPine");
  EXPECT_EQ(w.treePrototypes()[1].prefab.name, "Birch");
  EXPECT_EQ(w.treePrototypes()[2].prefab.name, "Oak");
  // Dressing works on a copy of the terrain data, so the shared original must still hold Pine.
  EXPECT_EQ(data->treePrototypes()[0].prefab.name, "Pine");
  EXPECT_EQ(terrain->materialTemplate, d.snowTerrainMaterial);
  EXPECT_EQ(terrain->detailObjectDensity, 0.0f);

  d.setEnabled(false);  // disabling keeps the dress
  world.frames(1);
  EXPECT_TRUE(d.IsApplied());
  EXPECT_NE(terrain->terrainData, data);

  // A change made while the terrain is dressed must not leak into the restore: the index goes back
  // to the 3 remembered at dressing time, not to 9.
  terrain->lightmapIndex = 9;
  rt.destroy(d.gameObject());
  // The frame lets the requested destruction take place, and the restore with it.
  world.frames(1);
  EXPECT_EQ(terrain->terrainData, data);
  EXPECT_EQ(terrain->materialTemplate, summerMaterial);
  EXPECT_FLOAT_EQ(terrain->detailObjectDensity, 0.8f);
  EXPECT_EQ(terrain->lightmapIndex, 3);
  EXPECT_EQ(terrain->realtimeLightmapIndex, 4);
}

// The missing snow layer alone prevents dressing. Destruction must then leave the terrain as it
// is, because no earlier state was remembered that could be put back.
TEST_F(WinterFixture, WithoutASnowLayerNothingIsDressedAndDestroyingIsHarmless) {
  NewYearEnvironment* d = nullptr;
  {
    Runtime::BuildScope scope(rt);
    d = &rt.createObject("Winter").add<NewYearEnvironment>();
    d->terrain = terrain;
    d->snowfall = snow;
  }
  EXPECT_FALSE(d->IsApplied());
  EXPECT_EQ(terrain->terrainData, data);
  rt.destroy(d->gameObject());
  world.frames(1);
  EXPECT_EQ(terrain->terrainData, data);
  EXPECT_EQ(terrain->materialTemplate, summerMaterial);
}

TEST_F(WinterFixture, ConfiguresTheSnowfall) {
  director();
  EXPECT_EQ(snow->main.maxParticles, 1125);
  EXPECT_EQ(snow->main.simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_EQ(snow->shape.scale, glm::vec3(44, 16, 44));
  EXPECT_FLOAT_EQ(snow->emission.rateOverTime.constant(), 135.0f);
  EXPECT_EQ(snow->renderer()->shadowCastingMode, ShadowCastingMode::Off);
}

TEST_F(WinterFixture, SmallMovesFollowSmoothlyAndJumpsReplace) {
  NewYearEnvironment& d = director();
  moveCamera({0, 2, 0});
  // The snowfall has to be placed once before moves can be measured against an earlier camera
  // position.
  world.frames(2);
  ASSERT_TRUE(d.snowPlaced);
  EXPECT_EQ(d.SnowCamera(), camera);
  moveCamera({15, 2, 0});  // 15 units in one frame: still smooth
  world.frames(1);
  EXPECT_GT(d.snowVelocity.x, 0.0f);
  EXPECT_EQ(d.snowVelocity.y, 0.0f);
  moveCamera({35, 2, 0});  // 20 units: re-placed
  world.frames(1);
  EXPECT_EQ(d.snowVelocity, glm::vec3(0.0f));
  // The snowfall sits 4 units above the camera, 2 + 4 = 6. It is exactly overhead in x and z
  // because a zero velocity gives no lead.
  EXPECT_EQ(snow->transform().position(), glm::vec3(35, 6, 0));
  // At 135 flakes a second, 8 seconds emit at most 1080, below the limit of 1125, so 500 is a
  // loose lower bound.
  EXPECT_GT(snow->particleCount(), 500);  // fast-forwarded 8 s
}

TEST_F(WinterFixture, VelocityIsCappedAndTheLeadToo) {
  NewYearEnvironment& d = director();
  // The camera covers 40 units a second at 60 frames a second, well above the cap of 25. The 240
  // frames give the smoothed velocity time to settle there.
  for (int k = 0; k < 240; ++k) {
    moveCamera({40.0f * float(k) / 60.0f, 2, 0});
    world.frames(1);
  }
  EXPECT_NEAR(d.snowVelocity.x, 25.0f, 0.01f);
  // Taking away the camera position and the 4 units of height leaves only the offset ahead of the
  // movement, which is capped at 12.
  const glm::vec3 lead = snow->transform().position() - camera->transform().position() - glm::vec3(0, 4, 0);
  EXPECT_NEAR(glm::length(lead), 12.0f, 1e-3f);

  // A paused frame (no frame time) leaves the velocity alone.
  const glm::vec3 before = d.snowVelocity;
  rt.setTimeScale(0.0f);
  // Half a unit is far too short to count as a jump, so a re-placement cannot disturb the velocity
  // being compared.
  moveCamera(camera->transform().position() + glm::vec3(0.5f, 0, 0));
  world.frames(1);
  EXPECT_EQ(d.snowVelocity, before);
}

TEST_F(WinterFixture, SwitchingCamerasReplacesOnlyBeyondEightUnits) {
  NewYearEnvironment& d = director();
  moveCamera({0, 2, 0});
  world.frames(2);
  GameObject& o = rt.createObject("Second");
  Camera& second = o.add<Camera>();
  second.depth = 1;  // the deeper one takes over
  for (float away : {5.0f, 10.0f}) {
    o.transform().setPosition({away, 2, 0});
    // A non-zero velocity makes re-placement visible, since that resets it to zero. Following the
    // first camera before the second turns every pass into a genuine switch. At 10 units the
    // switch re-places the snow, although a single camera may move 15 units and still be followed
    // smoothly.
    d.snowVelocity = {3, 0, 0};
    d.Follow(*camera);
    d.snowVelocity = {3, 0, 0};
    d.Follow(second);
    EXPECT_EQ(d.snowVelocity == glm::vec3(0.0f), away > 8.0f) << away;
  }
  world.frames(1);
  EXPECT_EQ(d.SnowCamera(), &second);
}

TEST_F(WinterFixture, OnlyWorldCamerasAreFollowed) {
  NewYearEnvironment& d = director();
  auto deeper = [&](const char* name) -> Camera& {
    Camera& c = rt.createObject(name).add<Camera>();
    // Deeper than the fixture's camera, so each of these would win if its one disqualifying
    // property were ignored.
    c.depth = 5;
    return c;
  };
  deeper("Overlay").gameObject().add<CameraRenderData>().renderType = CameraRenderType::Overlay;
  deeper("Mirror").targetTexture = std::make_shared<RenderTexture>();
  deeper("Blind").cullingMask = 0;
  deeper("Editor").cameraType = CameraType::SceneView;
  world.frames(1);
  EXPECT_EQ(d.SnowCamera(), camera);
}

TEST_F(WinterFixture, SnowfallMovesToTheFirstLayerTheCameraSees) {
  NewYearEnvironment& d = director();
  // Layers 3 and 9 are visible; the lowest set bit decides, so the snowfall goes to 3.
  camera->cullingMask = (1u << 3) | (1u << 9);
  world.frames(1);
  EXPECT_EQ(snow->gameObject().layer(), 3);
  (void)d;
}

TEST_F(WinterFixture, DistantFlakesAreRespawnedAroundTheCamera) {
  NewYearEnvironment& d = director();
  moveCamera({0, 0, 0});
  world.frames(1);
  struct Case {
    glm::vec3 p;
    bool stays;
  } cases[] = {
      {{25, 0, 0}, false}, {{0, 14, 0}, false},   {{0, -10, 0}, false},
      {{23, 0, 0}, true},  {{0, 13.9f, 0}, true},
  };
  // The camera is at the origin. Sideways, 23 units stays and 25 does not; upwards, 13.9 stays and
  // 14 does not; 10 below is too low.
  for (const Case& c : cases) {
    Particle p;
    p.position = c.p;
    p.remainingLifetime = 1.0f;
    snow->setParticles(std::span<const Particle>(&p, 1));
    // Called directly and not through a frame, so the simulation cannot move the flake and the
    // exact position comparison stays valid.
    d.RecycleDistantSnow({0, 0, 0}, {0, 0, 0});
    Particle out;
    ASSERT_EQ(snow->getParticles(std::span<Particle>(&out, 1)), 1);
    EXPECT_EQ(out.position == c.p, c.stays) << c.p.x << "," << c.p.y;
    if (!c.stays) {
      // A new flake lands in a disc of radius 20, between 2 below and 12 above the camera. Both
      // the radius and the top lie inside the kept range, so it is not recycled again straight
      // away.
      EXPECT_LE(glm::length(glm::vec2(out.position.x, out.position.z)), 20.0f + 1e-4f);
      EXPECT_GE(out.position.y, -2.0f);
      EXPECT_LE(out.position.y, 12.0f);
      EXPECT_GE(out.remainingLifetime, 4.0f);
      EXPECT_LE(out.remainingLifetime, 8.0f);
    }
  }
}

TEST_F(WinterFixture, FlakesThatOnlyFindRoofsAreRemoved) {
  // One roof over the whole respawn area: five tries all land indoors.
  GameObject& barn = rt.createObject("Old House");
  // The box spans -30 to 30 sideways and -5 to 15 in height, which encloses the whole respawn
  // area. It must exist before the winter object starts, or the mask would miss it.
  barn.transform().setPosition({0, 5, 0});
  barn.add<BoxCollider>().size = {60, 20, 60};
  NewYearEnvironment& d = director();
  world.frames(1);  // the mask is built at start
  ASSERT_EQ(d.roofMask().BuildingCount(), 1);
  Particle p;
  // Close enough to the camera to be kept by distance, so only the roof can cause its removal.
  p.position = {0, 3, 0};
  p.remainingLifetime = 5.0f;
  snow->setParticles(std::span<const Particle>(&p, 1));
  d.RecycleDistantSnow({0, 0, 0}, {0, 0, 0});
  Particle out;
  ASSERT_EQ(snow->getParticles(std::span<Particle>(&out, 1)), 1);
  // With no open spot found, a lifetime of zero lets the flake expire instead of snowing indoors.
  EXPECT_EQ(out.remainingLifetime, 0.0f);
  EXPECT_TRUE(d.roofMask().Contains(out.position));
}

}  // namespace
}  // namespace yolka::test
