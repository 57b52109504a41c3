// Rigid bodies: forces over the fixed step, and thrown things coming to rest.

#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace yolka::test {
namespace {

float hills(float x, float z) {
  return 0.4f * std::sin(x * 0.3f) + 0.3f * std::cos(z * 0.25f);
}

struct BodyTest : PhysicsFixture {
  Rigidbody& crate(glm::vec3 pos, float size = 0.5f) {
    BoxCollider& b = box("Crate", pos, glm::vec3(size));
    return b.gameObject().add<Rigidbody>();
  }
};

// The body a collider belongs to is remembered between steps: every change that moves it must show at once.
TEST_F(BodyTest, AttachedBodyFollowsAddsSwitchesDestroysAndReparenting) {
  BoxCollider& part = box("Part", {0, 5, 0}, glm::vec3(0.5f));
  GameObject& cart = rt.createObject("Cart");
  Rigidbody* own = nullptr;
  Rigidbody* cartBody = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<Rigidbody*()> expected;
  };
  // The steps run in order and each starts from the state the one before left, so they can't be
  // reordered or run alone. expected is a function because own and cartBody are still null when
  // the table is built.
  const Step steps[] = {
      {"none yet", [] {}, [] { return nullptr; }},
      {"a body on the parent",
       [&] {
         part.transform().setParent(&cart.transform());
         cartBody = &cart.add<Rigidbody>();
       },
       [&] { return cartBody; }},
      {"its own body comes first", [&] { own = &part.gameObject().add<Rigidbody>(); }, [&] { return own; }},
      {"its own switched off", [&] { own->setEnabled(false); }, [&] { return cartBody; }},
      {"its own back on, then marked for destruction",
       [&] {
         own->setEnabled(true);
         // Switched on first, so that the mark for destruction is the only thing that can hand the
         // part back to the cart's body.
         rt.destroy(*own);
       },
       [&] { return cartBody; }},
      {"taken off the cart",
       [&] {
         world.frames(1);
         part.transform().setParent(nullptr);
       },
       [] { return nullptr; }},
  };
  for (const Step& s : steps) {
    s.change();
    world.frames(1);
    EXPECT_EQ(part.attachedRigidbody(), s.expected()) << s.what;
  }
}

TEST_F(BodyTest, ForceModesChangeVelocityNowOrOverTheNextStep) {
  struct Case {
    ForceMode mode;
    float beforeStep;  // velocity x right after addForce
    float afterStep;   // after one fixed step (and still after a second one)
  };
  // mass 2, force 10 along x, fixed step 0.02 s
  const Case cases[] = {
      {ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
      {ForceMode::Impulse, 5.0f, 5.0f},
      {ForceMode::VelocityChange, 10.0f, 10.0f},
  };
  // With these numbers Force gives 10 / 2 * 0.02 = 0.1 and Acceleration, which ignores mass, gives
  // 10 * 0.02 = 0.2, both only after the step. Impulse gives 10 / 2 = 5 and VelocityChange gives
  // 10, both at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestWorld w;
    // A frame then holds one fixed step, so each frames(1) below shows the effect of a single
    // step. With another frame time, a frame might hold none or several.
    w.dt = w.rt.time().fixedDeltaTime;  // one fixed step per frame
    GameObject& o = w.rt.createObject("Puck");
    o.add<SphereCollider>();
    Rigidbody& rb = o.add<Rigidbody>();
    rb.mass = 2.0f;
    rb.useGravity = false;
    w.frames(1);
    rb.addForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb.velocity().x, c.beforeStep, 1e-4f);
    w.frames(1);
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f);
    w.frames(1);
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f) << "a force lasts one step";
  }
}

TEST_F(BodyTest, AThrownBoxBouncesOnTheHeightfieldAndComesToRest) {
  TerrainCollider& ground = terrain({-20, 0, -20}, 41, hills);
  Rigidbody& rb = crate({0, 3, 0});
  rb.setVelocity({3, 1, 2});
  bool falling = false, bounced = false;
  for (int k = 0; k < 8 * 60; ++k) {
    frames(1);
    const float vy = rb.velocity().y;
    if (vy < -2.0f) falling = true;
    // The box is thrown with an upward speed of 1, which would pass for a bounce by itself. Upward
    // speed therefore counts only after a fall faster than 2 has been seen.
    if (falling && vy > 0.3f) bounced = true;
    const glm::vec3 p = rb.transform().position();
    ASSERT_GT(p.y, ground.sampleHeight(p.x, p.z) - 0.05f) << "fell into the ground at frame " << k;
  }
  EXPECT_TRUE(bounced);
  const glm::vec3 p = rb.transform().position();
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  EXPECT_TRUE(rb.isSleeping());
  // Half of the 0.5 m crate is 0.25. The wide tolerance allows for a box lying tilted on a slope,
  // where its centre is not exactly that far above the ground below it.
  EXPECT_NEAR(p.y - ground.sampleHeight(p.x, p.z), 0.25f, 0.12f);
  EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 1.0f) << "it flew before landing";
}

TEST_F(BodyTest, AThrownBoxBouncesOffAWallAndRestsBeforeIt) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  // Its near face is at x = 5 - 0.5 = 4.5, the line the crate's centre may never cross in the loop
  // below.
  box("Wall", {5, 2, 0}, {1, 4, 10});
  Rigidbody& rb = crate({0, 1.5f, 0}, 0.4f);
  rb.setVelocity({12, 0, 0});
  float fastestBack = 0.0f;
  for (int k = 0; k < 8 * 60; ++k) {
    frames(1);
    // Keeps the most negative x velocity seen, which is the strongest rebound. The final velocity
    // would not show it, as the crate is at rest by then.
    fastestBack = std::min(fastestBack, rb.velocity().x);
    ASSERT_LT(rb.transform().position().x, 4.5f) << "went through the wall at frame " << k;
  }
  EXPECT_LT(fastestBack, -0.5f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  EXPECT_NEAR(rb.transform().position().y, 0.2f, 0.05f);
}

TEST_F(BodyTest, KinematicAndDisabledBodiesStayWhereTheyArePut) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& kinematic = crate({0, 3, 0});
  kinematic.isKinematic = true;
  Rigidbody& off = crate({2, 3, 0});
  off.setEnabled(false);
  frames(60);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 3.0f);
  EXPECT_FLOAT_EQ(off.transform().position().y, 3.0f);
  // A body switched on late has to start falling from where it was left, at y = 3, and land with
  // its centre at half its size, 0.25.
  off.setEnabled(true);
  frames(120);
  EXPECT_NEAR(off.transform().position().y, 0.25f, 0.05f);
}

TEST_F(BodyTest, ATeleportedBodyJumpsAndNonFiniteInputIsRefused) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& rb = crate({0, 0.25f, 0});
  frames(30);
  LogCapture log;
  rb.setVelocity({NAN, 0, 0});
  rb.addForce({INFINITY, 0, 0});
  // One line for each refused call. Had either value been taken in, the position and velocity
  // checks at the end would meet numbers that are not finite.
  EXPECT_EQ(log.lines(), 2);
  // Setting the transform of a body that has already settled must move the body too. After one
  // frame x is still 3, so the simulation has not written its old pose back, and the crate then
  // falls to the floor from the new height.
  rb.transform().setPosition({3, 2, 3});
  frames(1);
  EXPECT_NEAR(rb.transform().position().x, 3.0f, 1e-3f);
  frames(120);
  EXPECT_NEAR(rb.transform().position().y, 0.25f, 0.05f);
  EXPECT_TRUE(std::isfinite(rb.velocity().x));
}

}  // namespace
}  // namespace yolka::test

namespace yolka::test {
namespace {

// Numbers that are not numbers, from scene data: one log line each, and the world goes on.
TEST_F(BodyTest, BadNumbersInSceneDataAreLoggedAndHarmless) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  LogCapture log;
  BoxCollider& broken = box("Broken", {0, 1, 5}, {NAN, 1, 1});
  Rigidbody& feather = crate({2, 2, 4});
  feather.mass = NAN;
  feather.drag = INFINITY;
  feather.gameObject().get<BoxCollider>()->friction = NAN;
  GameObject& p = rt.createObject("Player");
  auto& cc = p.add<CharacterController>();
  cc.skinWidth = NAN;
  cc.slopeLimit = NAN;
  // Puts the middle of the controller 1 m above its object's origin, so the origin is at the feet
  // and should stay near y = 0 on the floor.
  cc.center = {0, 1, 0};
  frames(60);
  for (int k = 0; k < 30; ++k) {
    // Thirty moves of 0.05 add up to the 1.5 m expected in x. The downward part keeps pressing the
    // controller against the floor, which has to hold it.
    cc.move({0.05f, -0.1f, 0});
    frames(1);
  }
  EXPECT_TRUE(log.contains("/Broken has a size, scale or pose that is not a number"));
  // Passes if the collider was left out of the world, or if it is in but the query doesn't find
  // it.
  EXPECT_FALSE(broken.inWorld() && Physics::checkSphere({0, 1, 5}, 0.2f));
  RaycastHit hit;
  // Shows that queries on the rest of the world still work with the broken collider around: the
  // ray goes straight down onto the floor.
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(feather.transform().position().y, 0.25f, 0.05f) << "fell and landed";
  EXPECT_TRUE(std::isfinite(p.transform().position().x));
  EXPECT_NEAR(p.transform().position().y, 0.0f, 0.05f);
  EXPECT_NEAR(p.transform().position().x, 1.5f, 0.05f);
  // A valid size is all it takes. The collider is picked up again at the next frame, without being
  // added or enabled anew.
  broken.size = glm::vec3(1);
  frames(1);
  EXPECT_TRUE(Physics::checkSphere({0, 1, 5}, 0.2f)) << "mended, it is back";
}

}  // namespace
}  // namespace yolka::test
