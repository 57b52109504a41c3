// The roof mask: which names are buildings, the patch grid, and what counts as under a roof.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/environment/WinterSnowRoofMask.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

TEST(RoofMaskNames, ExactNamesAndPrefixesInAnyCase) {
  struct Case {
    const char* name;
    bool building;
  } cases[] = {
      {"old house", true},
      {"Old House", true},
      {"old house 2", false},
      {"hatka_sf", true},
      {"HATKA_SF (1)", false},
      {"house_red", true},
      {"constr.mill", true},
      {"Constr.Mill_big 3", true},
      {"village toilet", true},
      {"Village Toilet (7)", true},
      {"constr.house_burned_a", true},
      {"mill", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WinterSnowRoofMask::isBuildingName(c.name), c.building) << c.name;
}

struct RoofMaskTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;

  // A building root with one box collider (centre, size in world space).
  GameObject& building(const char* name, glm::vec3 center, glm::vec3 size) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(center);
    o.add<BoxCollider>().size = size;
    return o;
  }
  WinterSnowRoofMask built() {
    WinterSnowRoofMask m;
    m.Build(rt, rt.scenes().active().handle);
    return m;
  }
};

TEST_F(RoofMaskTest, GridSizeCountsOneExtraCell) {
  building("old house", {0, 3, 0}, {10, 6, 8});
  building("house_red", {40, 1, 0}, {1.3f, 2, 1.3f});
  WinterSnowRoofMask m = built();
  ASSERT_EQ(m.BuildingCount(), 2);
  EXPECT_EQ(m.patches()[0].width, 17);
  EXPECT_EQ(m.patches()[0].depth, 14);
  EXPECT_EQ(m.patches()[1].width, 3);
}

TEST_F(RoofMaskTest, FlatRoofHeightsAndPatchEdges) {
  // A flat slab roof whose top is at y = 5 over a 4 x 4 footprint at the origin.
  building("old house", {0, 2.5f, 0}, {4, 5, 4});
  WinterSnowRoofMask m = built();
  ASSERT_EQ(m.BuildingCount(), 1);
  struct Case {
    glm::vec3 p;
    bool under;
  } cases[] = {
      {{0, 5.1f, 0}, true},     // below the roof plus its margin
      {{0, 5.2f, 0}, false},    // above the box top by more than 0.2
      {{0, 4.0f, 0}, true},     // indoors
      {{0, -2.5f, 0}, false},   // further than 2 below the box
      {{-2.01f, 3, 0}, false},  // just outside the minimum x: column -1
      {{0, 3, -2.01f}, false},  // and z
      {{1.8f, 3, 1.8f}, true},  // the last cell whose ray meets the roof
      {{2.5f, 3, 0}, false},    // the extra cell beyond the box: no roof was found there
  };
  for (const Case& c : cases) EXPECT_EQ(m.Contains(c.p), c.under) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(RoofMaskTest, SteepFacesDoNotCountAndTheCellFallsToAFloor) {
  GameObject& b = rt.createObject("constr.mill 1");
  // Floor slab top at 0.2, and a roof plank tilted so its top normal has y = 0.2.
  GameObject& floor = rt.createObject("Floor", &b.transform());
  floor.transform().setPosition({0, 0.1f, 0});
  floor.add<BoxCollider>().size = {6, 0.2f, 6};
  GameObject& plank = rt.createObject("Roof", &b.transform());
  plank.transform().setPosition({0, 4, 0});
  plank.transform().setRotation(glm::angleAxis(std::acos(0.2f), glm::vec3(0, 0, 1)));
  plank.add<BoxCollider>().size = {3, 0.2f, 3};
  WinterSnowRoofMask m = built();
  ASSERT_EQ(m.BuildingCount(), 1);
  // Under the plank the ray meets the plank first, but only the floor counts.
  EXPECT_TRUE(m.Contains({0, 0.3f, 0}));
  EXPECT_FALSE(m.Contains({0, 1.0f, 0}));
}

TEST_F(RoofMaskTest, TriggersAndDisabledCollidersNeitherWidenNorStopRays) {
  GameObject& b = building("hatka_sf", {0, 1, 0}, {2, 2, 2});
  GameObject& zone = rt.createObject("Zone", &b.transform());
  BoxCollider& trigger = zone.add<BoxCollider>();
  trigger.size = {30, 10, 30};
  trigger.isTrigger = true;
  GameObject& lid = rt.createObject("Lid", &b.transform());
  lid.transform().setLocalPosition({0, 4, 0});
  BoxCollider& off = lid.add<BoxCollider>();
  off.size = {2, 0.2f, 2};
  off.setEnabled(false);
  WinterSnowRoofMask m = built();
  ASSERT_EQ(m.BuildingCount(), 1);
  EXPECT_NEAR(m.patches()[0].bounds.size().x, 2.0f, 1e-4f);
  EXPECT_TRUE(m.Contains({0, 1.5f, 0}));
  EXPECT_FALSE(m.Contains({0, 2.5f, 0}));  // the disabled lid is no roof
}

TEST_F(RoofMaskTest, NoBuildingsOrNoUsableCollidersGiveAnEmptyMask) {
  building("barn", {0, 1, 0}, {4, 2, 4});  // not a building name
  GameObject& bare = rt.createObject("Old House");
  bare.transform().setPosition({10, 0, 0});
  GameObject& hidden = building("house_red", {20, 1, 0}, {4, 2, 4});
  hidden.setActive(false);
  WinterSnowRoofMask m = built();
  EXPECT_EQ(m.BuildingCount(), 0);
  EXPECT_FALSE(m.Contains({0, 1, 0}));
  EXPECT_FALSE(m.Contains({20, 1, 0}));
}

TEST_F(RoofMaskTest, NestedBuildingsAreBuildingsOfTheirOwn) {
  GameObject& outer = building("old house", {0, 1, 0}, {4, 2, 4});
  GameObject& inner = rt.createObject("village toilet", &outer.transform());
  inner.transform().setPosition({30, 1, 0});
  inner.add<BoxCollider>().size = {2, 2, 2};
  WinterSnowRoofMask m = built();
  EXPECT_EQ(m.BuildingCount(), 2);
  EXPECT_TRUE(m.Contains({30, 1.5f, 0}));
}

}  // namespace
}  // namespace yolka::test
