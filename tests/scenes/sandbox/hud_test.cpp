// The sandbox HUD headless, driven as a player would: fingers and presses.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// Loads the sandbox scene without a window and checks what the HUD's controls do to the bar, the
// hint, the texts and the camera. Each test gets a fresh fixture, so nothing carries over between
// them. The world is declared before the two references because both are taken from its runtime.
// Touches and keys go through Input and need a frame before their effect is checked, while
// ui.press is checked straight away.
struct SandboxHud : ::testing::Test {
  TestWorld w;
  Ui& ui = Ui::of(w.rt);
  Input& input = Input::of(w.rt);

  void SetUp() override {
    w.prefs.setString("Language", "Russian");  // the player chose Russian: the HUD starts in it
    registerScenes(w.rt.scenes());
    ASSERT_TRUE(w.rt.scenes().loadNow("sandbox"));
    ui.setScreenSize({1280, 720});
    w.frames(1);
  }
  GameObject& at(const char* path) {
    GameObject* o = w.rt.findPath(path);
    // A missing path throws, so the test fails with the path's name instead of dereferencing null.
    if (!o) throw std::runtime_error(std::string("no ") + path);
    return *o;
  }
  glm::vec2 centre(const char* path) {
    ScreenRect r;
    EXPECT_TRUE(ui.screenRect(at(path), r)) << path;
    return r.center();
  }
};

TEST_F(SandboxHud, BarDrainsFromARoutineAndRefillsWhenEmpty) {
  Image& bar = *at("/HUD/HungerBar/Fill").get<Image>();
  EXPECT_EQ(bar.fill(), 1.0f);
  ASSERT_TRUE(callOperation(at("/HUD"), "HudDemo.setDrainSpeed", std::vector<Value>{Value::real(0.5)}));
  w.seconds(1.0);
  EXPECT_NEAR(bar.fill(), 0.5f, 0.03f);
  // 2.3 s in all: the refilled bar has drained for about 0.3 s at 0.5 a second, leaving near 0.85.
  w.seconds(1.3);  // empty at about 2 s, then full again at the next tick
  EXPECT_GT(bar.fill(), 0.8f);
}

TEST_F(SandboxHud, ButtonTogglesTheHintAndSliderSetsTheDrain) {
  GameObject& hint = at("/HUD/Hint");
  ASSERT_TRUE(hint.activeSelf());
  ASSERT_TRUE(ui.press(at("/HUD/Controls/HintButton")));
  EXPECT_FALSE(hint.activeSelf());
  // Press and release each get a frame of their own; this second toggle brings the hint back.
  input.keyEvent(Key::H, true);  // the key works the same button
  w.frames(1);
  input.keyEvent(Key::H, false);
  w.frames(1);
  EXPECT_TRUE(hint.activeSelf());

  Slider& speed = *at("/HUD/Controls/Speed").get<Slider>();
  ScreenRect r;
  ASSERT_TRUE(ui.screenRect(speed.gameObject(), r));
  // One pixel inside the right edge, so the touch still lands on the slider.
  input.touchDown(4, {r.max.x - 1.0f, r.center().y});  // a finger at the slider's end
  input.touchUp(4, {r.max.x - 1.0f, r.center().y});
  w.frames(1);
  EXPECT_NEAR(speed.value(), 0.5f, 0.01f);
  EXPECT_NE(at("/HUD/Controls/SpeedLabel/Label").get<Text>()->text.find("0.50"), std::string::npos);
}

TEST_F(SandboxHud, DropdownSwitchesTheLabelsToEnglish) {
  Text& title = *at("/HUD/Title/Label").get<Text>();
  EXPECT_EQ(title.text, "Ёлка — песочница");
  ASSERT_TRUE(ui.press(at("/HUD/Controls/Language")));
  Dropdown& dd = *at("/HUD/Controls/Language").get<Dropdown>();
  ASSERT_TRUE(dd.expanded());
  ScreenRect box;
  ASSERT_TRUE(ui.screenRect(dd.gameObject(), box));
  // Screen y grows upwards, so rows below the box have smaller y. With rows as tall as the box, a
  // box 40 high whose bottom is at 300 puts the second row's middle at 240.
  const glm::vec2 englishRow{box.center().x, box.min.y - box.size().y * 1.5f};  // the second row below
  input.touchDown(1, englishRow);
  input.touchUp(1, englishRow);
  w.frames(2);  // the tap's release lands a frame after its press
  EXPECT_EQ(dd.value(), 1);
  EXPECT_EQ(title.text, "Yolka — sandbox");
}

TEST_F(SandboxHud, StickMovesTheCameraByTouchWhileASecondFingerWorksAButton) {
  Transform& cam = w.rt.findWithTag("MainCamera")->transform();
  const glm::vec3 start = cam.position();
  const glm::vec2 c = centre("/HUD/MoveStick");
  input.touchDown(10, c);
  input.touchMove(10, c + glm::vec2(0.0f, 200.0f));  // pushed forward, past the rim
  w.frames(1);
  ASSERT_TRUE(ui.press(at("/HUD/Controls/HintButton")));  // another finger meanwhile
  w.seconds(1.0);
  const OnScreenStick& stick = *at("/HUD/MoveStick").get<OnScreenStick>();
  EXPECT_EQ(stick.value(), glm::vec2(0.0f, 1.0f));
  const glm::vec3 moved = cam.position() - start;
  // Only travel along the camera's heading on the ground counts, so its downward tilt does not
  // shorten the result.
  EXPECT_GT(glm::dot(moved, glm::normalize(glm::vec3(cam.forward().x, 0.0f, cam.forward().z))), 3.5f);
  input.touchUp(10, c);
  // The release takes effect in this frame; from then on the position must stay exactly the same.
  w.frames(1);
  const glm::vec3 stopped = cam.position();
  w.frames(10);
  EXPECT_EQ(cam.position(), stopped);
}

}  // namespace
}  // namespace yolka::test
