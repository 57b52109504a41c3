// The first-person controller: speeds, sprint consent, jumping, stopping, the
// two look sources and their clamps, the sensitivities and the stamina bar.

#include <cmath>

#include "engine/prefs/PrefStore.h"
#include "game/player/Poses.h"
#include "tests/game/player/PlayerRig.h"

namespace yolka::test {
namespace {

struct Controller : PlayerRig {};

TEST(ClampAngle, WrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  const Case cases[] = {{-370, -10}, {370, 10}, {-100, -90}, {100, 90}, {45, 45}, {-360, -90}, {-725, -90}};
  for (const Case& c : cases)
    EXPECT_EQ(FirstPersonController::ClampAngle(c.angle, -90, 90), c.expected) << c.angle;
}

TEST_F(Controller, WalksAtMoveSpeedAndStopsInTheFrameTheStickIsReleased) {
  in->move = {0, 1};
  w.seconds(2.0);
  const float walked = position().z;
  EXPECT_GT(walked, 7.0f);
  EXPECT_LT(walked, 8.5f);
  EXPECT_FLOAT_EQ(fpc->_speed, 4.0f);
  EXPECT_EQ(bob->getInteger("walk"), 1);

  in->move = {0, 0};
  const glm::vec3 before = position();
  w.frames(1);
  EXPECT_NEAR(glm::length(position() - before), 0.0f, 1e-4f) << "no glide after release";
  EXPECT_FALSE(fpc->movingl);
  EXPECT_EQ(bob->getInteger("walk"), 0);
}

TEST_F(Controller, SprintNeedsTheStaminasConsentAndTheGround) {
  in->move = {0, 1};
  w.seconds(0.5);
  struct Case {
    const char* what;
    bool isrunning, sprint, airborne;
    float target;
    bool isrun;
  };
  const Case cases[] = {
      {"granted", true, true, false, 6.0f, true},
      {"the stamina says no", false, true, false, 4.0f, false},
      {"no sprint held", true, false, false, 4.0f, false},
      {"in the air", true, true, true, 4.0f, false},
  };
  for (const Case& c : cases) {
    stamina->isrunning = c.isrunning;
    in->sprint = c.sprint;
    bar->setFill(1.0f);
    if (c.airborne) {
      in->jump = true;
      w.seconds(0.2);
      EXPECT_FALSE(fpc->Grounded) << c.what;
    } else {
      w.seconds(0.6);
      EXPECT_NEAR(fpc->_speed, c.target, 0.11f) << c.what;
    }
    EXPECT_EQ(fpc->isrun, c.isrun) << c.what;
    EXPECT_EQ(fpc->speedSteps, c.isrun ? 0.3f : 0.65f) << c.what;
  }
}

TEST_F(Controller, JumpLaunchesAtSixAndAPressInTheCoolDownFiresWhenItEnds) {
  w.seconds(0.2);  // the cool-down also runs from the start
  in->jump = true;
  w.frames(1);
  // The request is dropped once airborne; the launch speed then fell by one frame of gravity.
  EXPECT_NEAR(fpc->_verticalVelocity, 6.0f - 15.0f / 60.0f, 1e-4f);
  // The ground check reaches 0.36 m below the feet, so the body stays "grounded"
  // for a few frames of the climb; the request is dropped once it is not.
  int frames = 0;
  while (fpc->Grounded && frames < 60) w.frames(1), ++frames;
  EXPECT_TRUE(in->jump);
  w.frames(1);  // the next jump step sees the body airborne
  EXPECT_FALSE(in->jump) << "cleared in the air";
  while (!fpc->Grounded && frames < 120) w.frames(1), ++frames;
  ASSERT_TRUE(fpc->Grounded);
  in->jump = true;  // pressed on landing, within the 0.1 s cool-down
  int waited = 0;
  while (fpc->_verticalVelocity <= 0.0f && waited < 30) w.frames(1), ++waited;
  EXPECT_GE(waited, 6) << "not before the cool-down ran out";
  EXPECT_LE(waited, 8) << "but as soon as it did";
}

TEST_F(Controller, DragLookTurnsByTheDeltaAndStopsAtTheClamps) {
  field->setEnabled(false);  // the look values come from the test, not from a finger
  field->pressed = true;
  in->look = {0.05f, 0.05f};  // squared length below 0.01
  w.frames(1);
  EXPECT_EQ(fpc->_targetPitch, 0.0f);
  EXPECT_EQ(fpc->_rotationVelocity, 0.0f);

  in->look = {10, 20};  // right and up
  w.frames(1);
  EXPECT_FLOAT_EQ(fpc->_targetPitch, -20.0f);
  EXPECT_NEAR(root->transform().eulerAngles().y, 10.0f, 1e-3f);
  const glm::vec3 view = eye->transform().forward();
  EXPECT_GT(view.y, 0.3f) << "dragging up looks up";

  in->look = {0, 100};
  w.frames(3);
  EXPECT_EQ(fpc->_targetPitch, -90.0f);
  in->look = {0, 500};  // a flick of more than a turn in one sample
  w.frames(1);
  EXPECT_EQ(fpc->_targetPitch, -90.0f);
}

TEST_F(Controller, JoystickLookPitchesTheOtherWayAtAFifth) {
  field->pressedStick = true;
  fpc->RotationShoot = 2.0f;
  in->look = {1.0f, 1.0f};
  w.frames(1);
  EXPECT_FLOAT_EQ(fpc->_targetPitch, 0.4f);
  EXPECT_FLOAT_EQ(fpc->_rotationVelocity, 2.0f);
}

TEST_F(Controller, SensitivitiesComeFromTheStoredKeysWithTheirOwnDefaults) {
  EXPECT_EQ(fpc->RotationSpeed, 1.0f);
  EXPECT_EQ(fpc->RotationShoot, 0.02f);
  Prefs::setFloat("sens0", 0.4f);
  fpc->lookSensSet();
  EXPECT_EQ(fpc->RotationSpeed, 0.4f);
  EXPECT_EQ(fpc->RotationShoot, 0.02f) << "sens1 still missing";
}

TEST_F(Controller, DontMoveClearsTheMoveTheDragAndTheSprint) {
  in->move = {0, 1};
  field->pressed = true;
  fpc->isrun = true;
  fpc->ControllerDontMove();
  EXPECT_EQ(in->move, glm::vec2(0.0f));
  EXPECT_FALSE(field->pressed);
  EXPECT_FALSE(fpc->isrun);
  EXPECT_TRUE(fpc->enabled());
}

// ---------------------------------------------------------------- stamina

TEST_F(Controller, StaminaTicksEveryFourFixedStepsAndEndsTheSprintWhenEmpty) {
  // The default fixed step is 0.02 s: a tick of 0.075 s needs four of them.
  bar->setFill(0.35f);
  stamina->isrunning = true;
  w.frames(3);  // 0.05 s: two steps
  EXPECT_FLOAT_EQ(bar->fill(), 0.35f);
  w.seconds(0.25);  // 15 steps: three ticks
  EXPECT_NEAR(bar->fill(), 0.05f, 1e-5f);
  EXPECT_TRUE(stamina->isrunning);
  EXPECT_FALSE(staminaSound->isPlaying());
  int frames = 0;
  while (stamina->isrunning && frames < 10) w.frames(1), ++frames;
  EXPECT_LE(frames, 5) << "the fourth tick is one tick away";
  EXPECT_EQ(bar->fill(), 0.0f);
  EXPECT_FALSE(fpc->isrun);
  EXPECT_TRUE(staminaSound->isPlaying());
  while (bar->fill() == 0.0f && frames < 20) w.frames(1), ++frames;
  EXPECT_NEAR(bar->fill(), 0.05f, 1e-5f) << "refills from the next tick";
  w.seconds(2.0);
  EXPECT_EQ(bar->fill(), 1.0f) << "and stops at exactly 1";
}

TEST_F(Controller, RunControlIsRefusedStandingInTheAirOrNearlyEmpty) {
  struct Case {
    const char* what;
    bool moving, grounded;
    float fill;
    bool starts;
  };
  const Case cases[] = {
      {"moving on the ground", true, true, 0.5f, true},
      {"standing still", false, true, 0.5f, false},
      {"in the air", true, false, 0.5f, false},
      {"bar at 0.05", true, true, 0.05f, false},
  };
  for (const Case& c : cases) {
    stamina->Release();
    fpc->movingl = c.moving;
    fpc->Grounded = c.grounded;
    bar->setFill(c.fill);
    stamina->Press();
    EXPECT_EQ(stamina->isrunning, c.starts) << c.what;
    EXPECT_EQ(fpc->isrun, c.starts) << c.what;
  }
}

TEST_F(Controller, SprintSetterRaisesTheStamina) {
  in->SprintInput(true);
  EXPECT_TRUE(in->sprint);
  EXPECT_TRUE(stamina->isrunning);
  in->SprintInput(false);
  EXPECT_FALSE(stamina->isrunning);
}

}  // namespace
}  // namespace yolka::test

namespace yolka::test {
namespace {

TEST(CameraBob, StillWalkingAndSprintingLookDifferent) {
  TestWorld w;
  GameObject& eye = w.rt.createObject("Eye");
  eye.transform().setLocalPosition({0, 1.6f, 0});
  auto& anim = eye.add<Animator>();
  auto& bob = eye.add<CameraBob>();
  bob.animator = anim;
  // The largest drop from the rest height over two seconds of each pace.
  auto sway = [&](int walk) {
    anim.setInteger("walk", walk);
    w.seconds(1.0);  // settle into the pace
    float most = 0.0f;
    for (int k = 0; k < 60; ++k) {
      w.frames(1);
      most = std::max(most, std::abs(eye.transform().localPosition().y - 1.6f));
    }
    return most;
  };
  const float still = sway(0), walking = sway(1), sprinting = sway(2);
  EXPECT_LT(still, 0.002f);
  EXPECT_GT(walking, 0.02f);
  EXPECT_GT(sprinting, walking * 1.5f);
  EXPECT_LT(sway(0), 0.002f) << "back at rest once stopped";
}

}  // namespace
}  // namespace yolka::test
