/*
 * Feeds raw key, touch and gamepad events into Input and checks what PlayerInput makes of them: a
 * current control scheme, a move vector and a jump. Events take effect when the runtime steps, so
 * the device tests push events, run one frame and only then read the player. The request for a
 * named scheme is checked without a step.
 */
#include "engine/input/PlayerInput.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace yolka {
namespace {

class PlayerInputTest : public ::testing::Test {
 protected:
  void frame() { rt.step(1.0f / 60.0f); }
  // Members initialise in declaration order, and both references below come out of rt, so it has
  // to stay first.
  Runtime rt;
  Input& in = rt.module<Input>();
  PlayerInput& player = rt.createObject("Player").add<PlayerInput>();
};

TEST_F(PlayerInputTest, SchemeFollowsTheLastDeviceWhileAutoSwitchIsOn) {
  std::vector<std::string> changes;
  player.controlsChanged.connect([&](const std::string& s) { changes.push_back(s); });
  EXPECT_EQ(player.currentControlScheme, "KeyboardMouse");
  frame();  // nothing used yet: no change
  EXPECT_EQ(player.currentControlScheme, "KeyboardMouse");

  struct Step {
    std::function<void()> use;
    const char* scheme;
  } steps[] = {
      {[&] {
         in.touchDown(1, {1, 1});
       },
       "Touch"},
      {[&] {
         in.gamepadConnected(3, "pad");
         in.gamepadButtonEvent(3, GamepadButton::South, true);
       },
       "Gamepad"},
      {[&] { in.keyEvent(Key::A, true); }, "KeyboardMouse"},
  };
  for (const Step& s : steps) {
    s.use();
    frame();
    EXPECT_EQ(player.currentControlScheme, s.scheme);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"Touch", "Gamepad", "KeyboardMouse"}));

  player.autoSwitch = false;
  in.touchDown(2, {1, 1});
  frame();
  EXPECT_EQ(player.currentControlScheme, "KeyboardMouse");
}

TEST_F(PlayerInputTest, UnknownSchemeIsRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(player.switchControlScheme("Joystick"));
  EXPECT_EQ(player.currentControlScheme, "KeyboardMouse");
  EXPECT_TRUE(log.contains("unknown control scheme \"Joystick\""));
  EXPECT_TRUE(player.switchControlScheme("Gamepad"));
  EXPECT_EQ(player.currentControlScheme, "Gamepad");
}

TEST_F(PlayerInputTest, ActionsComeFromKeysAndTheController) {
  std::vector<glm::vec2> moves;
  player.onMove.connect([&](glm::vec2 v) { moves.push_back(v); });
  in.keyEvent(Key::W, true);
  in.keyEvent(Key::D, true);
  in.keyEvent(Key::Space, true);
  frame();
  // W and D together point along (1, 1), which has length 1.414. Scaled to length 1, that is
  // 0.7071 on each axis.
  EXPECT_NEAR(player.move().x, 0.7071f, 1e-4f);
  EXPECT_NEAR(player.move().y, 0.7071f, 1e-4f);
  EXPECT_TRUE(player.jump());
  frame();  // unchanged: no second emit
  EXPECT_EQ(moves.size(), 1u);

  in.keyEvent(Key::W, false);
  in.keyEvent(Key::D, false);
  in.gamepadConnected(1, "pad");
  // The raw stick axis is negative upwards while move() is positive upwards, so -1 must arrive as
  // y = +1. W and D are released first to leave the stick as the only source of movement.
  in.gamepadAxisEvent(1, GamepadAxis::LeftY, -1.0f);
  frame();
  EXPECT_EQ(player.move(), glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(moves.size(), 2u);
}

}  // namespace
}  // namespace yolka
