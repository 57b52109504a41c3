// Navigation agents on meshes baked from colliders.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

struct NavTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;

  BoxCollider& box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    Runtime::BuildScope scope(rt);  // fields first, then onEnable, as in a scene build
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(pos);
    BoxCollider& b = o.add<BoxCollider>();
    b.size = size;
    return b;
  }
  // A 40 x 40 m yard whose top is y = 0.
  void yard() { box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  // The 0.4 m radius matters to the expected figures below: the mesh ends that far inside the
  // yard's edge, at 20 - 0.4 = 19.6.
  NavMeshAgent& agent(const std::string& name, glm::vec3 pos) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(pos);
    NavMeshAgent& a = o.add<NavMeshAgent>();
    a.radius = 0.4f;
    return a;
  }
  // Distance over the ground only. Height is left out because the agent may stand slightly above
  // or below the true surface, and the tests check y separately.
  static float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(NavTest, AnAgentWalksAroundAWallToItsDestination) {
  yard();
  // Spans x -0.5..0.5 and z -7..7, right across the straight line from start to goal. The yard
  // reaches z = 20 on both sides, so there is a way round either end.
  BoxCollider& wall = box("Wall", {0, 1.5f, 0}, {1, 3, 14});
  NavMeshAgent& a = agent("Walker", {-8, 0, 0});
  const glm::vec3 goal(8, 0, 0);
  ASSERT_TRUE(a.setDestination(goal));
  EXPECT_NEAR(a.remainingDistance(), 16.0f + 2.0f, 4.0f) << "the path goes round the wall";
  Bounds keepOut = wall.bounds();
  keepOut.extents += glm::vec3(0.2f, 0, 0.2f);  // the agent's radius, less some slack
  float walked = 0.0f;
  glm::vec3 last = a.transform().position();
  for (int k = 0; k < 15 * 60; ++k) {
    world.frames(1);
    const glm::vec3 p = a.transform().position();
    walked += flat(p, last);
    last = p;
    // The point is tested at y = 1, within the wall's height of 0..3, so x and z alone decide
    // whether the agent is inside.
    ASSERT_FALSE(keepOut.contains({p.x, 1.0f, p.z})) << "walked through the wall at frame " << k;
  }
  EXPECT_LT(flat(a.transform().position(), goal), 0.3f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.2f);
  // The straight line is 16 m long. At least a metre more shows that the agent really went round.
  EXPECT_GT(walked, 16.0f + 1.0f);
  EXPECT_LT(glm::length(a.velocity()), 0.1f);
  EXPECT_LT(a.remainingDistance(), 0.3f);
}

TEST_F(NavTest, ADestinationOffTheMeshBecomesTheNearestPointOnIt) {
  yard();
  NavMeshAgent& a = agent("Walker", {0, 0, 0});
  // The goal lies 40 m beyond the yard's edge and 3 m up, yet the call succeeds and destination()
  // gives the snapped point, not the one asked for.
  ASSERT_TRUE(a.setDestination({60, 3, 0}));
  EXPECT_NEAR(a.destination().x, 20.0f - 0.4f, 0.6f);
  EXPECT_NEAR(a.destination().z, 0.0f, 0.3f);
  world.seconds(8.0);
  EXPECT_LT(flat(a.transform().position(), a.destination()), 0.2f);
  EXPECT_LT(glm::length(a.velocity()), 0.05f) << "stands still at the edge";
  // Nowhere near any mesh: refused, the old destination stays.
  LogCapture log;
  EXPECT_FALSE(a.setDestination({1000, 0, 1000}));
  EXPECT_TRUE(log.contains("no navigation mesh near"));
  EXPECT_NEAR(a.destination().x, 19.6f, 0.6f);
}

TEST_F(NavTest, ADestinationOnAnIslandLeadsToTheNearestReachablePoint) {
  yard();
  box("Platform", {15, 1.5f, 0}, {6, 3, 6});  // too high to climb, no ramp
  NavMeshAgent& a = agent("Walker", {-10, 0, 0});
  ASSERT_TRUE(a.setDestination({15, 3, 0}));
  // The platform's top has mesh of its own, so the destination stays up there at y = 3 although no
  // path leads to it. The agent walks to the end of the part it can reach.
  EXPECT_NEAR(a.destination().y, 3.0f, 0.2f);
  world.seconds(10.0);
  const glm::vec3 p = a.transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.2f) << "stayed on the ground";
  // At the platform's foot: just outside its 12..18 x -3..3 footprint.
  const float dx = std::max({12.0f - p.x, 0.0f, p.x - 18.0f}), dz = std::max({-3.0f - p.z, 0.0f, p.z - 3.0f});
  // dx and dz measure how far p lies outside the footprint on each axis, and are zero within it.
  // An agent at (11.4, 0, 0) gives dx = 12 - 11.4 = 0.6 and dz = 0, so 0.6 m, which passes. The
  // limit has to leave room for the 0.4 m radius.
  EXPECT_LT(std::hypot(dx, dz), 0.8f) << p.x << ", " << p.z;
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_F(NavTest, AStoppedAgentStandsAndGoesOnWhenReleased) {
  yard();
  NavMeshAgent& a = agent("Walker", {-10, 0, 0});
  a.setDestination({10, 0, 0});
  world.seconds(1.0);
  a.isStopped = true;
  world.seconds(1.5);  // enough to brake
  // Taken after the braking time, so the next second measures drift alone and not the way needed
  // to stop.
  const glm::vec3 held = a.transform().position();
  world.seconds(1.0);
  EXPECT_LT(flat(a.transform().position(), held), 0.01f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  // No new setDestination follows: stopping must keep the destination, and clearing the flag is
  // enough to go on.
  a.isStopped = false;
  world.seconds(10.0);
  EXPECT_LT(flat(a.transform().position(), {10, 0, 0}), 0.3f);
}

TEST_F(NavTest, SpeedChangesAndStoppingDistanceTakeEffect) {
  yard();
  NavMeshAgent& a = agent("Walker", {-15, 0, 0});
  a.speed = 2.0f;
  a.stoppingDistance = 3.0f;
  a.setDestination({15, 0, 0});
  // At 2 m/s this covers about 6 m of the 30 m way, so the agent is still far from braking and
  // should be at its full speed. The change to 6 m/s is made on the move and must take hold within
  // the next second.
  world.seconds(3.0);
  EXPECT_NEAR(glm::length(a.velocity()), 2.0f, 0.1f);
  a.speed = 6.0f;
  world.seconds(1.0);
  EXPECT_NEAR(glm::length(a.velocity()), 6.0f, 0.1f);
  // It walks along +x, which is a yaw of 90 degrees.
  EXPECT_NEAR(a.transform().eulerAngles().y, 90.0f, 1.0f) << "faces the way it walks";
  world.seconds(8.0);
  // It brakes so as to stand about stoppingDistance short of the destination.
  const float left = flat(a.transform().position(), {15, 0, 0});
  EXPECT_GT(left, 2.4f);
  EXPECT_LT(left, 3.3f);
  EXPECT_LT(glm::length(a.velocity()), 0.05f);
}

TEST_F(NavTest, WarpPlacesTheAgentAtOnceAndMovingItByHandCountsAsAWarp) {
  yard();
  NavMeshAgent& a = agent("Walker", {0, 0, 0});
  world.frames(1);
  EXPECT_TRUE(a.isOnNavMesh());
  // The target is half a metre above the ground. The agent is put on the mesh below it, so y comes
  // out near 0.
  EXPECT_TRUE(a.warp({5, 0.5f, 5}));
  EXPECT_LT(flat(a.transform().position(), {5, 0, 5}), 0.01f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.2f);
  // A refused warp must leave the agent where it was.
  EXPECT_FALSE(a.warp({500, 0, 0}));
  EXPECT_LT(flat(a.transform().position(), {5, 0, 5}), 0.01f);
  a.setDestination({5, 0, -5});
  world.frames(1);
  // The destination has to survive the move: the agent finds a new path from here and still walks
  // the 10 m to (5, 0, -5).
  a.transform().setPosition({-5, 0, -5});  // a spawner moving it, say
  world.seconds(6.0);
  EXPECT_LT(flat(a.transform().position(), {5, 0, -5}), 0.3f);
}

// The pursuer's way: the destination is the quarry's position, set again every frame.
TEST_F(NavTest, AnAgentChasingADestinationSetEveryFrameCatchesIt) {
  yard();
  box("Wall", {0, 1.5f, 0}, {1, 3, 10});
  NavMeshAgent& hunter = agent("Hunter", {-10, 0, 0});
  hunter.speed = 5.0f;
  glm::vec3 quarry(8, 0, -8);
  float closest = INFINITY;
  for (int k = 0; k < 20 * 60; ++k) {
    // From z = -8 to 8 at 2 m/s takes 8 seconds, after which the quarry stands still. The hunter
    // then has time to close in, which the last check on the final distance relies on.
    quarry.z = std::min(quarry.z + 2.0f * world.dt, 8.0f);  // walks away slower than the hunter
    ASSERT_TRUE(hunter.setDestination(quarry));
    world.frames(1);
    closest = std::min(closest, flat(hunter.transform().position(), quarry));
  }
  EXPECT_LT(closest, 0.5f);
  EXPECT_LT(flat(hunter.transform().position(), quarry), 0.5f);
}

TEST_F(NavTest, AgentsCrossingHeadOnSteerAroundEachOther) {
  yard();
  // The lanes are only 0.2 m apart, less than the two radii together (0.8 m), so the agents would
  // collide if neither gave way. The small offset also keeps the meeting from being perfectly
  // symmetrical.
  NavMeshAgent& a = agent("A", {-10, 0, 0.1f});
  NavMeshAgent& b = agent("B", {10, 0, -0.1f});
  a.setDestination({10, 0, 0});
  b.setDestination({-10, 0, 0});
  float closest = INFINITY;
  for (int k = 0; k < 12 * 60; ++k) {
    world.frames(1);
    closest = std::min(closest, flat(a.transform().position(), b.transform().position()));
  }
  // A little under the 0.8 m at which the two discs touch, so a slight overlap in passing is
  // allowed.
  EXPECT_GT(closest, 0.6f);
  EXPECT_LT(flat(a.transform().position(), {10, 0, 0}), 0.5f);
  EXPECT_LT(flat(b.transform().position(), {-10, 0, 0}), 0.5f);
}

TEST_F(NavTest, AnAgentWithoutGroundWaitsAndSaysWhy) {
  LogCapture log;
  // No collider exists yet, so there is nothing to bake a mesh from. The agent stays off the mesh,
  // and a destination is refused instead of being kept for later.
  NavMeshAgent& a = agent("Walker", {0, 0, 0});
  world.frames(5);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_TRUE(log.contains("no static colliders"));
  EXPECT_FALSE(a.setDestination({1, 0, 1}));
  // Ground arriving later is found at the next bake.
  yard();
  rt.module<NavWorld>().bake();
  world.frames(2);
  EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavTest, TuningThatIsNotANumberGoesBackToTheDefaults) {
  yard();
  NavMeshAgent& a = agent("Walker", {0, 0, 0});
  LogCapture log;
  a.speed = NAN;
  a.baseOffset = INFINITY;
  a.setDestination({5, 0, 0});
  // At the default 3.5 m/s the 5 m take about a second and a half, so arriving shows that the
  // default speed is in use. The height check at the end does the same for baseOffset, which would
  // otherwise carry the agent off to infinity.
  world.seconds(3.0);
  EXPECT_TRUE(log.contains("went back to the defaults"));
  EXPECT_FLOAT_EQ(a.speed, 3.5f);
  EXPECT_LT(flat(a.transform().position(), {5, 0, 0}), 0.3f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.2f);
}

TEST_F(NavTest, ASceneIsBakedWhenItBecomesActive) {
  // Asked for before the scene loads, so that the module is there when the scene becomes active.
  // The test never calls bake() itself.
  rt.module<NavWorld>();
  rt.scenes().add(1, "Yard", [](Runtime& r) {
    GameObject& g = r.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.add<BoxCollider>().size = {20, 1, 20};
  });
  rt.scenes().loadNow(1);
  NavWorld& nav = rt.module<NavWorld>();
  EXPECT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.polygonCount(), 0);
  glm::vec3 p;
  EXPECT_TRUE(nav.nearestPoint({3, 1, 3}, p));
  EXPECT_NEAR(p.y, 0.0f, 0.2f);
}

}  // namespace
}  // namespace yolka::test
