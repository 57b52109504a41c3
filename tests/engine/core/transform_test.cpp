/*
 * Checks Transform with poses that can be worked out by hand: left-handed axes in degrees, Euler
 * angles to quaternions and back, parent and child poses, and active state passed down the
 * hierarchy. Tests set local or world values and read the other side.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// A failure is reported at the line in here, not at the caller's, so the printed vectors help to
// tell the calls apart.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(TransformTest, AxesFollowTheLeftHandedConvention) {
  TestWorld w;
  Transform& t = w.rt.createObject("t").transform();
  t.setEulerAngles({0, 90, 0});
  expectNear(t.forward(), {1, 0, 0});  // a positive turn about y takes forward to the right
  t.setEulerAngles({30, 0, 0});
  EXPECT_LT(t.forward().y, 0.0f);  // a positive pitch tilts the view down
  t.setEulerAngles({0, 0, 0});
  t.lookAt({0, 0, -5});
  expectNear(t.forward(), {0, 0, -1});
  t.lookAt({0, 10, 0});  // straight up: no NaN from a direction parallel to up
  expectNear(t.forward(), {0, 1, 0});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 200, 5}, {300, 45, 0}, {0, 359, 0}, {45, 0, 170}};
  for (glm::vec3 e : cases) {
    const glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
    const glm::quat a = Transform::fromEuler(e), b = Transform::fromEuler(back);
    // A quaternion and its negative are the same rotation, hence the abs. If 359 degrees about y
    // came back as -1, the dot product would be -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(TransformTest, HierarchyComposesAndReparentingKeepsTheWorldPose) {
  TestWorld w;
  Transform& parent = w.rt.createObject("parent").transform();
  Transform& child = w.rt.createObject("child", &parent).transform();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  child.setLocalPosition({0, 0, 1});
  expectNear(child.position(), {12, 0, 0});  // one unit forward, scaled by 2, turned to +x
  expectNear(child.inverseTransformPoint(child.position()), {0, 0, 0});

  // Detaching keeps the world pose by default, so the parent's scale of 2 passes into the child.
  child.setParent(nullptr);
  expectNear(child.position(), {12, 0, 0});
  expectNear(child.lossyScale(), {2, 2, 2});
  // With false the local values stay instead: local (12, 0, 0) now means world (10, 0, -24).
  child.setParent(&parent, false);
  expectNear(child.localPosition(), {12, 0, 0});

  parent.setParent(&child);  // a cycle is refused
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(parent.find("child"), &child);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  TestWorld w;
  GameObject& off = w.rt.createObject("off");
  off.setActive(false);
  GameObject& o = w.rt.createObject("o");
  o.transform().setParent(&off.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  // No setActive call is needed: only the parent had held the object inactive.
  o.transform().setParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
}

}  // namespace
}  // namespace yolka::test
