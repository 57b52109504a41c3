// The on-screen controls as fingers reach them through the interface: the look
// area's hand-over, the sticks, and two fingers working two controls at once.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/player/InputState.h"
#include "game/player/TouchField.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualJoystick.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

struct Touch : ::testing::Test {
  TestWorld w;
  Runtime& rt = w.rt;
  Ui& ui = Ui::of(rt);
  Input& input = Input::of(rt);
  InputState* state = nullptr;
  TouchField* field = nullptr;
  UIVirtualJoystickMove* move = nullptr;
  UIVirtualJoystickLook* look = nullptr;
  RectTransform* knob = nullptr;
  glm::vec2 moveEmitted{-9.0f}, lookEmitted{-9.0f};

  // A 1280x720 screen at the canvas's own scale: canvas units are pixels.
  void SetUp() override {
    ui.setScreenSize({1280, 720});
    GameObject& player = rt.createObject("Player");
    state = &player.add<InputState>();
    GameObject& hud = rt.createObject("HUD");
    hud.add<RectTransform>();
    auto& canvas = hud.add<Canvas>();
    canvas.scaleWithScreenSize = false;
    auto& bridge = hud.add<UICanvasControllerInput>();
    bridge.inputState = *state;

    GameObject& area = rt.createObject("LookArea", &hud.transform());
    area.add<RectTransform>().stretch();
    area.add<Image>().lookArea = true;
    field = &area.add<TouchField>();
    field->cont = bridge;

    move = &stick<UIVirtualJoystickMove>(hud, "MoveStick", {200, 200});
    move->joystickOutputEvent.connect([this, to = Ref<UICanvasControllerInput>(bridge)](glm::vec2 v) {
      moveEmitted = v;
      to->VirtualMoveInput(v);
    });
    look = &stick<UIVirtualJoystickLook>(hud, "LookStick", {1080, 200});
    look->touch = *field;
    look->joystickOutputEvent.connect([this](glm::vec2 v) { lookEmitted = v; });
    knob = look->handleRect.get();
    w.frames(1);
  }

  template <class J>
  J& stick(GameObject& hud, const char* name, glm::vec2 at) {
    GameObject& base = rt.createObject(name, &hud.transform());
    base.add<RectTransform>().anchor({0, 0}).at(at, {200, 200});
    base.add<Image>();
    GameObject& k = rt.createObject("Knob", &base.transform());
    k.add<RectTransform>().at({0, 0}, {80, 80});
    J& j = base.add<J>();
    j.containerRect = *base.get<RectTransform>();
    j.handleRect = *k.get<RectTransform>();
    j.joystickRange = 60.0f;
    return j;
  }
};

TEST_F(Touch, LookAreaHandsOverEveryFrameAndARestingFingerStopsTheTurn) {
  input.touchDown(7, {640, 400});
  w.frames(1);
  ASSERT_TRUE(field->pressed);
  input.touchMove(7, {650, 430});
  w.frames(1);
  EXPECT_EQ(state->look, glm::vec2(10, 30));
  w.frames(1);  // the finger rests
  EXPECT_EQ(state->look, glm::vec2(0, 0));
  input.touchUp(7, {650, 430});
  w.frames(1);
  EXPECT_FALSE(field->pressed);
}

TEST_F(Touch, LookStickEmitsPastTheRimAndRecentresOnRelease) {
  input.touchDown(1, {1080, 200});
  w.frames(1);
  EXPECT_TRUE(field->pressedStick);
  // 40 units right of the centre of a 200-wide base: 40 / 200 * 2.5 = 0.5.
  input.touchMove(1, {1120, 200});
  w.frames(1);
  EXPECT_NEAR(lookEmitted.x, 0.5f, 1e-5f);
  EXPECT_NEAR(knob->anchoredPosition.x, 30.0f, 1e-4f);
  // Far outside the base: the vector grows, the knob stays on the rim.
  input.touchMove(1, {1380, 200});
  w.frames(1);
  EXPECT_NEAR(lookEmitted.x, 3.75f, 1e-4f);
  EXPECT_NEAR(glm::length(knob->anchoredPosition), 60.0f, 1e-3f);
  input.touchUp(1, {1380, 200});
  w.frames(1);
  EXPECT_EQ(lookEmitted, glm::vec2(0.0f));
  EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
  EXPECT_FALSE(field->pressedStick);
}

TEST_F(Touch, TwoFingersWorkTheMoveStickAndTheLookAreaAtOnce) {
  input.touchDown(11, {200, 200});  // first finger: the move stick
  input.touchDown(22, {700, 500});  // second: the look area
  w.frames(1);
  EXPECT_TRUE(field->pressed);
  EXPECT_FALSE(field->pressedStick) << "the move stick does not raise the look joystick's flag";
  input.touchMove(11, {200, 280});
  input.touchMove(22, {690, 505});
  w.frames(1);
  EXPECT_NEAR(state->move.y, 1.0f, 1e-5f);
  EXPECT_EQ(state->look, glm::vec2(-10, 5));
  // The move finger lifts: the look finger keeps its own track.
  input.touchUp(11, {200, 280});
  input.touchMove(22, {695, 515});
  w.frames(1);
  EXPECT_EQ(state->move, glm::vec2(0.0f)) << "the stick released in the same frame";
  EXPECT_EQ(state->look, glm::vec2(5, 10));
  EXPECT_TRUE(field->pressed);
}

TEST_F(Touch, ASecondFingerOnAHeldStickIsIgnored) {
  input.touchDown(1, {200, 200});
  w.frames(1);
  input.touchMove(1, {240, 200});
  w.frames(1);
  input.touchDown(2, {160, 200});
  w.frames(1);
  EXPECT_NEAR(moveEmitted.x, 0.5f, 1e-5f);
  input.touchUp(2, {160, 200});
  w.frames(1);
  EXPECT_TRUE(move->held());
  EXPECT_NEAR(state->move.x, 0.5f, 1e-5f);
}

TEST_F(Touch, APressThatIsNoFingerDoesNotTurnTheView) {
  // The run key presses the run control with a virtual finger, which hands the
  // press on to the look area; the mouse rests elsewhere meanwhile.
  input.mouseMove({300, 500});
  w.frames(1);
  PointerEvent e;
  e.pointerId = Ui::kVirtualPointerBase;
  e.position = {906, 80};
  field->onPointerDown(e);
  w.frames(1);
  EXPECT_TRUE(field->pressed);
  EXPECT_EQ(state->look, glm::vec2(0.0f));
}

TEST_F(Touch, OnlyTheLookAreaLetsTheDesktopCaptureTheMouse) {
  // A press on a control keeps the mouse free, so it never also turns the view.
  EXPECT_FALSE(ui.isPointerOverControl({640, 400})) << "the look area";
  EXPECT_TRUE(ui.isPointerOverControl({200, 200})) << "the move stick";
  EXPECT_TRUE(ui.isPointerOverUi({640, 400}));
}

}  // namespace
}  // namespace yolka::test
