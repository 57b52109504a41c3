// Ray casts and sphere checks: hit records, layers, triggers.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace yolka::test {
namespace {

struct QueryTest : PhysicsFixture {};

TEST_F(QueryTest, RayHitsGivePointNormalDistanceAndCollider) {
  // Side 2 around z = 5 puts the front face at z = 4 and the top at y = 1.
  box("Crate", {0, 0, 5}, glm::vec3(2));
  GameObject& tilted = rt.createObject("Tilted");
  tilted.transform().setPositionAndRotation({10, 0, 0},
                                            glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  tilted.add<BoxCollider>().size = glm::vec3(2);
  SphereCollider& ball = collider<SphereCollider>("Ball", {-10, 0, 0});
  ball.radius = 1.0f;
  terrain({-5, -3, 20}, 11, [](float, float) { return 0.0f; });
  // A ramp of two triangles rising along +x, wound as seen from above.
  GameObject& ramp = rt.createObject("Ramp");
  ramp.transform().setPosition({20, 0, 0});
  // Both triangles have the cross product (-4, 4, 0), which points up and back along x. Swapping
  // two indices would turn the face over, and the ray from above would miss.
  ramp.add<MeshCollider>().setMesh({{0, 0, 0}, {0, 0, 2}, {2, 2, 0}, {2, 2, 2}}, {0, 1, 2, 2, 1, 3});
  frames(1);

  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    const char* object;
    glm::vec3 point, normal;
  };
  // Half the diagonal of a square of side 2. The turned box has its near edge at z = -s for x =
  // 10, and half a unit to the side the face has receded to 0.5 - s, about -0.91.
  const float s = std::sqrt(2.0f);
  const Case cases[] = {
      {"box front", {0, 0, 0}, {0, 0, 1}, "Crate", {0, 0, 4}, {0, 0, -1}},
      {"box top", {0.5f, 10, 5}, {0, -2, 0}, "Crate", {0.5f, 1, 5}, {0, 1, 0}},
      {"turned box", {10.5f, 0, -5}, {0, 0, 1}, "Tilted", {10.5f, 0, 0.5f - s}, {1 / s, 0, -1 / s}},
      {"sphere", {-10, 0, -5}, {0, 0, 1}, "Ball", {-10, 0, -1}, {0, 0, -1}},
      {"terrain", {0, 5, 25}, {0, -1, 0}, "Terrain", {0, -3, 25}, {0, 1, 0}},
      {"mesh", {21, 5, 1}, {0, -1, 0}, "Ramp", {21, 1, 1}, {-1 / s, 1 / s, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(c.origin, c.direction, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), c.object);
    EXPECT_NEAR(glm::length(hit.point - c.point), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 0.01f);
    // Distance is in world units, not multiples of the direction: the "box top" ray has a
    // direction of length 2 and still must report 9, not 4.5.
    EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), 0.01f);
    // No object in this scene has a Rigidbody.
    EXPECT_EQ(hit.rigidbodyObject, nullptr);
  }
  RaycastHit hit;
  // The crate's front is at distance 4, just past the limit.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f)) << "beyond maxDistance";
  EXPECT_FALSE(Physics::raycast({0, -5, 25}, {0, 1, 0}, hit)) << "the ground seen from below";
  EXPECT_FALSE(Physics::raycast({21, -5, 1}, {0, 1, 0}, hit)) << "a mesh seen from behind";
  // A zero vector cannot be normalized; the query answers with a miss.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST_F(QueryTest, AMeshWithBadIndicesKeepsItsWholeTriangles) {
  GameObject& o = rt.createObject("Fence");
  LogCapture log;
  auto& m = o.add<MeshCollider>();
  // Of seven indices, the first three make a good triangle. The next three name vertex 9 of a mesh
  // with three vertices, and the last one is left over, so 3 + 1 = 4 are dropped.
  m.setMesh({{0, 0, 5}, {0, 1, 5}, {1, 0, 5}}, {0, 1, 2, 0, 9, 1, 2});  // facing the ray
  EXPECT_EQ(m.indices().size(), 3u);
  EXPECT_TRUE(log.contains("dropped 4 indices"));
  frames(1);
  RaycastHit hit;
  // The point (0.2, 0.2) lies inside the surviving triangle, which shows that it still takes part
  // in queries.
  EXPECT_TRUE(Physics::raycast({0.2f, 0.2f, 0}, {0, 0, 1}, hit));
}

TEST_F(QueryTest, LayersAndTriggersDecideWhatARaySees) {
  // The four boxes stand in line along the ray, so the name of the nearest hit tells exactly which
  // ones were filtered out.
  box("Ignored", {0, 0, 2}, glm::vec3(1)).gameObject().setLayer(kIgnoreRaycastLayer);
  box("Zone", {0, 0, 4}, glm::vec3(1), true);
  box("OnFive", {0, 0, 6}, glm::vec3(1)).gameObject().setLayer(5);
  box("Wall", {0, 0, 8}, glm::vec3(1));
  frames(1);
  auto first = [&](uint32_t mask, QueryTriggers t = QueryTriggers::UseGlobal) -> std::string {
    RaycastHit hit;
    return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, mask, t) ? hit.collider->gameObject().name()
                                                                          : "none";
  };
  // The default mask leaves out the nearest box, and the trigger counts because the global setting
  // starts out as hitting triggers.
  EXPECT_EQ(first(kDefaultRaycastLayers), "Zone");
  EXPECT_EQ(first(kAllLayers), "Ignored");
  EXPECT_EQ(first(kDefaultRaycastLayers, QueryTriggers::Ignore), "OnFive");
  // Clearing bit 5 removes "OnFive" too, so the ray reaches the last box.
  EXPECT_EQ(first(kDefaultRaycastLayers & ~(1u << 5), QueryTriggers::Ignore), "Wall");
  EXPECT_EQ(first(1u << 7), "none");
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(first(kDefaultRaycastLayers), "OnFive");
  // An explicit Collide wins over the global setting that was just switched off.
  EXPECT_EQ(first(kDefaultRaycastLayers, QueryTriggers::Collide), "Zone");
}

TEST_F(QueryTest, ARayFromInsideAColliderPassesIt) {
  box("Room", {0, 0, 0}, glm::vec3(4), true);  // the player's own trigger body, say
  box("Shell", {0, 0, 0}, glm::vec3(1));
  box("Wall", {0, 0, 5}, glm::vec3(1));
  frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // The wall's front face. Reporting the far side of a collider around the origin would give 0.5
  // for "Shell" or 2 for "Room".
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

TEST_F(QueryTest, AHitOnABodysChildNamesTheBodysObject) {
  GameObject& body = rt.createObject("Cart");
  body.transform().setPosition({0, 0, 5});
  body.add<Rigidbody>().isKinematic = true;
  GameObject& part = rt.createObject("Wheel", &body.transform());
  part.add<BoxCollider>();
  frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The record keeps both ends: the collider is the child's own, while rigidbodyObject and
  // gameObject() lead to the parent that carries the Rigidbody.
  EXPECT_EQ(hit.collider, part.get<BoxCollider>());
  EXPECT_EQ(hit.rigidbodyObject, &body);
  EXPECT_EQ(hit.gameObject(), &body);
}

TEST_F(QueryTest, ARayAgainstOneColliderIgnoresTheRest) {
  box("Front", {0, 0, 2}, glm::vec3(1));
  BoxCollider& roof = box("Roof", {0, 0, 6}, glm::vec3(1), true);
  roof.gameObject().setLayer(kIgnoreRaycastLayer);
  frames(1);
  RaycastHit hit;
  // The collider's own raycast takes no mask or trigger option. It hits although "Front" is nearer
  // and the roof is a trigger on the ignored layer.
  ASSERT_TRUE(roof.raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
  EXPECT_EQ(hit.collider, &roof);
  EXPECT_NEAR(hit.distance, 5.5f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  // The face at 5.5 is out of reach of a ray of length 5.
  EXPECT_FALSE(roof.raycast({0, 0, 0}, {0, 0, 1}, hit, 5.0f));
  // It follows its transform at once, and a switched-off collider stops nothing.
  roof.transform().setPosition({0, 0, 8});
  // No frame runs after the move, so the answer must come from the current transform: 8 - 0.5 =
  // 7.5.
  ASSERT_TRUE(roof.raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
  EXPECT_NEAR(hit.distance, 7.5f, 0.01f);
  roof.setEnabled(false);
  EXPECT_FALSE(roof.raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
}

TEST_F(QueryTest, SphereChecksIgnoreTriggersAndHonourLayers) {
  box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  box("Zone", {0, 2, 0}, {10, 1, 10}, true);
  box("Player", {5, 0.5f, 5}, glm::vec3(1)).gameObject().setLayer(8);
  frames(1);
  struct Case {
    glm::vec3 centre;
    float radius;
    uint32_t mask;
    bool expected;
  };
  // The ground's top is y = 0. A centre at 0.3 with radius 0.5 reaches -0.2 and touches, while 0.6
  // leaves a gap of 0.1. In the masked row the sphere spans 0.8 to 1.8, so it overlaps the
  // player's box and an edge of the trigger, and both have to be left out.
  const Case cases[] = {
      {{0, 0.3f, 0}, 0.5f, kDefaultRaycastLayers, true},   // feet on the ground
      {{0, 0.6f, 0}, 0.5f, kDefaultRaycastLayers, false},  // a hop above it
      {{0, 2.0f, 0}, 0.5f, kDefaultRaycastLayers, false},  // inside the trigger only
      {{5, 0.6f, 5}, 0.2f, kDefaultRaycastLayers, true},   // the player's box
      {{5, 1.3f, 5}, 0.5f, ~(1u << 8), false},             // ... masked out
      {{40, 0, 0}, 1.0f, kAllLayers, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centre.y);
    EXPECT_EQ(Physics::checkSphere(c.centre, c.radius, c.mask), c.expected);
  }
  EXPECT_TRUE(Physics::checkSphere({0, 2, 0}, 0.5f, kAllLayers, QueryTriggers::Collide));
  std::vector<Collider*> found;
  // Without a trigger option this call counts triggers too: the zone's underside at 1.5 is 0.9
  // above the centre, inside the radius of 1.
  EXPECT_EQ(Physics::overlapSphere({5, 0.6f, 5}, 1.0f, found), 3);
  ASSERT_EQ(found.size(), 3u);
  // Results come in creation order here, with the zone between these two.
  EXPECT_EQ(found[0]->gameObject().name(), "Ground");
  EXPECT_EQ(found[2]->gameObject().name(), "Player");
}

}  // namespace
}  // namespace yolka::test
