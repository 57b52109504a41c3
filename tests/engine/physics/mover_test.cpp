// The capsule mover: ground, slopes, steps, walls, at the game's frame rates.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace yolka::test {
namespace {

// Heights stay within -0.5 to 0.5, and the steepest slope is 0.5 * 0.4 = 0.2, about 11 degrees.
// The ground is therefore walkable everywhere, and any sinking comes from the mover.
float bumps(float x, float z) {
  return 0.5f * std::sin(x * 0.4f) * std::cos(z * 0.3f);
}

// Walks like the first-person controller: gravity -15, pressed to the ground at -2.
class Stroller : public Component {
  YOLKA_COMPONENT(Stroller)
 public:
  glm::vec3 direction{0.0f};
  float speed = 4.0f;
  float verticalVelocity = 0.0f;
  int groundedFrames = 0;

  void update() override {
    auto& cc = *gameObject().get<CharacterController>();
    const float dt = gameTime().deltaTime;
    // isGrounded() here is the result of the previous move. The test for a negative velocity lets
    // a jump through: a velocity of 6 set between frames is kept, while a falling one is reset to
    // -2. At 60 Hz gravity then makes it -2.25, a push of 0.0375 into the ground.
    if (cc.isGrounded() && verticalVelocity < 0.0f) verticalVelocity = -2.0f;
    verticalVelocity += -15.0f * dt;
    cc.move(direction * speed * dt + glm::vec3(0.0f, verticalVelocity * dt, 0.0f));
    // Read again after the move, so the count is about this frame and not the one before.
    if (cc.isGrounded()) ++groundedFrames;
  }
};

struct MoverTest : PhysicsFixture {
  // The capsule's feet at the object's origin, like the player's body.
  Stroller& player(glm::vec3 feet, glm::vec3 direction) {
    GameObject& o = rt.createObject("Player");
    o.transform().setPosition(feet);
    auto& cc = o.add<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    // Half of the height, so the capsule spans 0 to 1.8 above the origin. Change height and center
    // together or the feet leave the origin.
    cc.center = {0.0f, 0.9f, 0.0f};
    Stroller& s = o.add<Stroller>();
    s.direction = direction;
    return s;
  }
  // One unit thick and centred at -0.5, so the walking surface is exactly y = 0.
  BoxCollider& floor() { return box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }
};

TEST_F(MoverTest, WalkingOverBumpyTerrainNeverSinksAt60Or20Hz) {
  for (float hz : {60.0f, 20.0f}) {
    SCOPED_TRACE(hz);
    TestWorld w;
    // Each rate gets a world of its own, because the step length is set before the first frame.
    w.dt = 1.0f / hz;
    Runtime& local = w.rt;
    GameObject& t = local.createObject("Terrain");
    t.transform().setPosition({-30, 0, -30});
    // 61 samples over 60 units are 1 unit apart, stored row by row along z. Sample (x, z) lies at
    // world (-30 + x, -30 + z), which is why bumps() gets the shifted coordinates.
    std::vector<float> h(61 * 61);
    for (int z = 0; z < 61; ++z)
      for (int x = 0; x < 61; ++x) h[static_cast<size_t>(z * 61 + x)] = bumps(-30.0f + x, -30.0f + z);
    auto& ground = t.add<TerrainCollider>();
    ground.setHeights(61, 61, {60, 60}, std::move(h));
    GameObject& o = local.createObject("Player");
    o.transform().setPosition({-20, 3, -5});  // dropped from a height first
    auto& cc = o.add<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    auto& s = o.add<Stroller>();
    s.direction = glm::normalize(glm::vec3(1, 0, 0.3f));
    s.speed = 6.0f;
    const int frames = static_cast<int>(8.0f * hz);
    for (int k = 0; k < frames; ++k) {
      w.frames(1);
      const glm::vec3 p = o.transform().position();
      // Checked after each frame, so a brief dip through the surface fails even if the mover
      // recovers later.
      ASSERT_GT(p.y, ground.sampleHeight(p.x, p.z) - 0.05f) << "sank at frame " << k;
    }
    const glm::vec3 p = o.transform().position();
    // Normalizing leaves 0.958 of the speed along x: 6 * 8 * 0.958 is about 46, so an unhindered
    // walk from -20 ends near 26.
    EXPECT_GT(p.x, 20.0f) << "it kept walking";
    EXPECT_NEAR(p.y, ground.sampleHeight(p.x, p.z), 0.3f);
    // The drop from 3 takes about 0.63 s, some 38 of 480 frames at 60 Hz. The allowed fifth covers
    // that and short hops over the bumps.
    EXPECT_GT(s.groundedFrames, frames * 8 / 10);
    EXPECT_TRUE(cc.isGrounded());
  }
}

TEST_F(MoverTest, WalkableSlopesAreClimbedAndSteepOnesAreWalls) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20.0f, true}, Case{40.0f, true}, Case{55.0f, false}, Case{70.0f, false}}) {
    SCOPED_TRACE(c.degrees);
    TestWorld w;
    Runtime& local = w.rt;
    {
      GameObject& f = local.createObject("Floor");
      f.transform().setPosition({0, -0.5f, 0});
      f.add<BoxCollider>().size = {60, 1, 60};
      GameObject& o = local.createObject("Ramp");
      const float a = glm::radians(c.degrees);
      const glm::quat q = glm::angleAxis(a, glm::vec3(0, 0, 1));
      // The middle of the ramp's upper face: 6 units, half its length, up the slope from its foot
      // at (2, 0, 0).
      const glm::vec3 top = glm::vec3(2, 0, 0) + glm::vec3(std::cos(a), std::sin(a), 0) * 6.0f;
      // The box is placed by its centre, so it goes down half its thickness along its own tilted
      // up axis. That keeps the upper face passing through the foot at every angle.
      o.transform().setPositionAndRotation(top - q * glm::vec3(0, 0.25f, 0), q);
      o.add<BoxCollider>().size = {12, 0.5f, 6};
    }
    GameObject& p = local.createObject("Player");
    auto& cc = p.add<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    p.add<Stroller>().direction = {1, 0, 0};
    w.seconds(3.0);
    const glm::vec3 pos = p.transform().position();
    if (c.climbs) {
      // The height of the ramp 2.4 units past its foot: 0.87 at 20 degrees and 2.01 at 40. The
      // bound is low enough to allow slower progress uphill.
      EXPECT_GT(pos.y, 3.0f * std::tan(glm::radians(c.degrees)) * 0.8f) << "x " << pos.x;
    } else {
      EXPECT_LT(pos.y, 0.35f) << "climbed a slope it should not";
      EXPECT_LT(pos.x, 2.0f);
    }
  }
}

TEST_F(MoverTest, LowStepsAreClimbedAndHighOnesBlock) {
  for (float height : {0.1f, 0.25f, 0.45f, 0.8f}) {
    SCOPED_TRACE(height);
    TestWorld w;
    Runtime& local = w.rt;
    GameObject& f = local.createObject("Floor");
    f.transform().setPosition({0, -0.5f, 0});
    f.add<BoxCollider>().size = {60, 1, 60};
    GameObject& step = local.createObject("Step");
    // Raised by half its height to stand on the floor. It spans x from 2 to 6, and 1.5 s at speed
    // 4 covers about 6, so a climber is still on top when measured.
    step.transform().setPosition({4, height / 2, 0});
    step.add<BoxCollider>().size = {4, height, 6};
    GameObject& p = local.createObject("Player");
    auto& cc = p.add<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    p.add<Stroller>().direction = {1, 0, 0};
    w.seconds(1.5);
    const glm::vec3 pos = p.transform().position();
    // The expected outcome follows the controller's own stepOffset, so the heights split at
    // whatever limit it has.
    if (height <= cc.stepOffset) {
      EXPECT_NEAR(pos.y, height, 0.05f);
      EXPECT_GT(pos.x, 2.5f);
    } else {
      EXPECT_NEAR(pos.y, 0.0f, 0.05f);
      EXPECT_LT(pos.x, 2.0f - cc.radius + 0.05f);
    }
  }
}

TEST_F(MoverTest, WalkingIntoAWallSlidesAlongItAndReportsTheMotion) {
  floor();
  box("Wall", {2, 1, 0}, {0.5f, 2, 40});
  Stroller& s = player({0, 0, 0}, glm::normalize(glm::vec3(1, 0, 1)));
  auto& cc = *s.gameObject().get<CharacterController>();
  seconds(2.0);
  const glm::vec3 p = s.transform().position();
  // The wall's near face is at 2 - 0.25 = 1.75, and the capsule's axis stops one radius short of
  // it, at 1.45.
  EXPECT_NEAR(p.x, 1.75f - 0.3f, 0.05f);
  EXPECT_GT(p.z, 3.0f);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NE(cc.collisionFlags() & CharacterController::Sides, 0);
  // Only the part along the wall is left of the velocity.
  EXPECT_NEAR(cc.velocity().x, 0.0f, 0.05f);
  EXPECT_NEAR(cc.velocity().z, 4.0f / std::sqrt(2.0f), 0.3f);
}

TEST_F(MoverTest, AJumpLeavesTheGroundAndTheCeilingStopsIt) {
  floor();
  box("Ceiling", {0, 2.5f, 0}, {10, 0.2f, 10});
  Stroller& s = player({0, 0, 0}, {0, 0, 0});
  auto& cc = *s.gameObject().get<CharacterController>();
  frames(10);
  ASSERT_TRUE(cc.isGrounded());
  // Set between frames, so the next update() sees a positive velocity and skips the reset to -2.
  s.verticalVelocity = 6.0f;
  frames(1);
  EXPECT_FALSE(cc.isGrounded());
  float highest = 0.0f;
  for (int k = 0; k < 60; ++k) {
    frames(1);
    highest = std::max(highest, s.transform().position().y);
  }
  // The ceiling's underside is at 2.5 - 0.1 = 2.4, so the feet may rise to 0.6. A free jump would
  // reach 6 * 6 / (2 * 15) = 1.2, so the ceiling really is hit.
  EXPECT_LT(highest + 1.8f, 2.4f + 0.01f) << "the head stayed below the ceiling";
  EXPECT_GT(highest, 0.4f);
  EXPECT_TRUE(cc.isGrounded());
}

TEST_F(MoverTest, AMoverSpawnedInsideABoxIsPushedOut) {
  floor();
  box("Crate", {0.2f, 0.5f, 0}, {1, 1, 1});
  Stroller& s = player({0.8f, 0, 0}, {0, 0, 0});
  frames(10);
  const glm::vec3 p = s.transform().position();
  // The crate ends at x = 0.7 and the capsule starts out reaching back to 0.5. With no walking
  // direction, only the push-out can bring the axis to about 1.0.
  EXPECT_GT(p.x, 0.7f + 0.3f - 0.03f);
}

}  // namespace
}  // namespace yolka::test
