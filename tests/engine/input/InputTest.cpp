/*
 * Feeds raw touch, mouse, key, gamepad and focus events into the input module and checks what the
 * game reads from it. Events are handed in between frames, and a step of the runtime turns them
 * into the state, phases and pointer events of that frame. A test therefore follows one order:
 * send events, call frame(), then query. Down and up answers hold for a single frame, so a further
 * frame() changes them even when no new event is sent.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace yolka {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Events sent since the last call become visible to the queries here.
  void frame() { rt.step(1.0f / 60.0f); }
  Runtime rt;
  // Bound from rt, so it has to be declared after it: members are initialised in the order they
  // are declared.
  Input& in = rt.module<Input>();
};

TEST_F(InputTest, FingersGetSmallIdsReusedAfterLiftAndListedByIndex) {
  // Back-end finger ids are arbitrary; the game sees 0, 1, ... like a phone.
  in.touchDown(981234567, {100, 100});
  in.touchDown(-77, {500, 300});
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 0);
  EXPECT_EQ(in.touch(1).fingerId, 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);

  in.touchUp(981234567, {110, 100});
  frame();
  ASSERT_EQ(in.touchCount(), 2);  // the lifted finger stays one frame, as Ended
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);

  // The finger lifted earlier has had its Ended frame, so this frame drops it and gives its id 0
  // to the new one. The list keeps the order in which fingers came down, which puts id 1 at index
  // 0 and id 0 at index 1.
  in.touchDown(5, {50, 60});
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 1);  // by index, not by id: the old second finger is first now
  EXPECT_EQ(in.touch(1).fingerId, 0);  // id 0 is free again
  EXPECT_EQ(in.findTouch(0)->position, glm::vec2(50, 60));

  // Out of range is an empty touch, never a crash.
  EXPECT_EQ(in.touch(7).fingerId, -1);
  EXPECT_EQ(in.touch(-1).fingerId, -1);
}

TEST_F(InputTest, MovesGivePhaseAndDeltaSincePreviousFrame) {
  in.touchDown(1, {100, 100});
  frame();
  // Both moves fall in one frame. The delta runs from the previous frame's position to the last
  // one, (130, 90) - (100, 100) = (30, -10), while pointerEvents still holds the two moves
  // separately. startPosition stays where the finger came down.
  in.touchMove(1, {110, 95});
  in.touchMove(1, {130, 90});
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(30, -10));
  EXPECT_EQ(in.touch(0).startPosition, glm::vec2(100, 100));
  ASSERT_EQ(in.pointerEvents().size(), 2u);
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_TRUE(in.pointerEvents().empty());
}

// A tap quicker than a frame: the press is seen for a whole frame, the release in the next,
// so whatever reads held state (a jump, a key-bound button) sees it as a press.
TEST_F(InputTest, TapsWithinOneFrameArePressedForOneFrameAndReleasedInTheNext) {
  in.touchDown(3, {10, 20});
  in.touchMove(3, {11, 20});
  in.touchUp(3, {12, 20});
  in.keyEvent(Key::Space, true);
  in.keyEvent(Key::Space, false);
  in.mouseButton(MouseButton::Right, true, {5, 5});
  in.mouseButton(MouseButton::Right, false, {5, 5});
  in.keyEvent(Key::W, true);  // another key in the same frame is not held back
  frame();
  // Three touch events were sent but only Down and Move arrive now. The Up waits for the next
  // frame, so the touch is Began and not already Ended.
  ASSERT_EQ(in.pointerEvents().size(), 2u);
  EXPECT_EQ(in.pointerEvents()[0].action, PointerAction::Down);
  EXPECT_EQ(in.pointerEvents()[1].action, PointerAction::Move);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.key(Key::Space));
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.mouseButtonHeld(MouseButton::Right));
  EXPECT_TRUE(in.key(Key::W));

  // Nothing new is sent before this step: the releases seen here are the ones held back, and the
  // Up keeps its own position (12, 20). W had no release, so it stays held.
  frame();
  ASSERT_EQ(in.pointerEvents().size(), 1u);
  EXPECT_EQ(in.pointerEvents()[0].action, PointerAction::Up);
  EXPECT_EQ(in.pointerEvents()[0].position, glm::vec2(12, 20));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(in.key(Key::Space));
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.mouseButtonHeld(MouseButton::Right));
  EXPECT_TRUE(in.key(Key::W));
  frame();
  EXPECT_EQ(in.touchCount(), 0);
}

// Two taps inside one frame are two presses, one frame apart, not one long one.
TEST_F(InputTest, TwoTapsInOneFrameComeAsTwoPresses) {
  for (int k = 0; k < 2; ++k) {
    in.keyEvent(Key::E, true);
    in.keyEvent(Key::E, false);
  }
  // Columns are key, keyDown and keyUp. The four transitions take one frame each, and the fifth
  // row shows that nothing is left in the queue.
  const bool expected[][3] = {{true, true, false},
                              {false, false, true},
                              {true, true, false},
                              {false, false, true},
                              {false, false, false}};
  for (const auto& e : expected) {
    frame();
    EXPECT_EQ(in.key(Key::E), e[0]);
    EXPECT_EQ(in.keyDown(Key::E), e[1]);
    EXPECT_EQ(in.keyUp(Key::E), e[2]);
  }
}

TEST_F(InputTest, StrayEventsForUnknownFingersAreIgnored) {
  // No touchDown came first, so there is no finger to move, lift or cancel, and neither a touch
  // nor a pointer event may appear.
  in.touchMove(42, {1, 1});
  in.touchUp(42, {1, 1});
  in.touchCancel(42);
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.pointerEvents().empty());
}

TEST_F(InputTest, LeftMouseButtonIsOneTouchOtherButtonsAreNot) {
  // Moving with no button held updates the pointer position but makes no touch.
  in.mouseMove({200, 200});
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.pointerPosition(), glm::vec2(200, 200));

  in.mouseButton(MouseButton::Right, true, {200, 200});
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.mouseButtonHeld(MouseButton::Right));

  // Press and move come in the same frame, so the touch is already at (260, 180) when it is first
  // seen, not at (210, 200) where it was pressed.
  in.mouseButton(MouseButton::Left, true, {210, 200});
  in.mouseMove({260, 180});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(in.touch(0).fromMouse);
  EXPECT_EQ(in.touch(0).position, glm::vec2(260, 180));
  EXPECT_EQ(in.lastDevice(), InputDevice::KeyboardMouse);

  in.mouseButton(MouseButton::Left, false, {260, 180});
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysReportDownHeldUpAndIgnoreRepeats) {
  in.keyEvent(Key::W, true);
  frame();
  EXPECT_TRUE(in.keyDown(Key::W));
  EXPECT_TRUE(in.key(Key::W));
  // The key is already held, so a second press without a release between them must not raise
  // keyDown again.
  in.keyEvent(Key::W, true);  // auto-repeat
  frame();
  EXPECT_FALSE(in.keyDown(Key::W));
  EXPECT_TRUE(in.key(Key::W));
  in.keyEvent(Key::W, false);
  frame();
  EXPECT_TRUE(in.keyUp(Key::W));
  EXPECT_FALSE(in.key(Key::W));
}

TEST(KeyNames, ParseCaseInsensitivelyWithAliasesAndRoundTrip) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {
      {"w", Key::W},    {"SPACE", Key::Space},         {"Return", Key::Enter},    {"esc", Key::Escape},
      {"3", Key::Num3}, {"Backquote", Key::Backquote}, {"shift", Key::LeftShift}, {"f12", Key::F12}};
  for (const Case& c : cases) {
    auto k = keyFromName(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(*k, c.key) << c.name;
    // The name need not come back as it was typed, only lead to the same key: "esc" gives Escape,
    // and the name of Escape must parse to Escape again.
    EXPECT_EQ(keyFromName(keyName(c.key)), c.key);
  }
  EXPECT_FALSE(keyFromName("NoSuchKey"));
  EXPECT_FALSE(keyFromName(""));
  EXPECT_EQ(gamepadButtonFromName("a"), GamepadButton::South);
}

// Keeps the focus calls in order, so that a missing or repeated one shows up in the list.
class FocusWatcher : public Component, public FocusHandler {
  YOLKA_COMPONENT(FocusWatcher)
 public:
  std::vector<bool> seen;
  void onApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(InputTest, LosingFocusReleasesEverythingAndTellsComponents) {
  auto& watcher = rt.createObject("watcher").add<FocusWatcher>();
  std::vector<bool> signalled;
  in.focusChanged.connect([&](bool f) { signalled.push_back(f); });
  in.keyEvent(Key::LeftShift, true);
  in.touchDown(9, {5, 5});
  frame();

  // Neither the key nor the finger gets a release event of its own. Losing focus has to end both:
  // the key reports up, and the touch ends as Canceled rather than Ended, so a game can tell it
  // from a real lift.
  in.focusEvent(false);
  frame();
  EXPECT_FALSE(in.hasFocus());
  EXPECT_FALSE(in.key(Key::LeftShift));
  EXPECT_TRUE(in.keyUp(Key::LeftShift));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.pointerEvents().back().action, PointerAction::Cancel);

  in.focusEvent(false);  // no change, no second call
  in.focusEvent(true);
  frame();
  // Three focus events were sent, but the repeated false is dropped, so the component and the
  // signal both see one loss and one return.
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(signalled, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, GamepadsHotPlugAndUnpluggingReleasesButtons) {
  int added = 0, removed = 0;
  in.gamepadAdded.connect([&](int) { ++added; });
  in.gamepadRemoved.connect([&](int) { ++removed; });
  in.gamepadButtonEvent(7, GamepadButton::South, true);  // before it is connected: ignored
  frame();
  EXPECT_FALSE(in.gamepadButton(GamepadButton::South));

  in.gamepadConnected(7, "Pad A");
  in.gamepadConnected(8, "Pad B");
  in.gamepadButtonEvent(7, GamepadButton::South, true);
  // A drift of 0.15 must read as exactly zero. It must not hide the button either, which comes
  // from the other pad.
  in.gamepadAxisEvent(8, GamepadAxis::RightX, 0.15f);  // resting drift, inside the dead zone
  frame();
  EXPECT_TRUE(in.gamepadButtonDown(GamepadButton::South));
  EXPECT_EQ(in.rightStick(), glm::vec2(0.0f));
  EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);  // from the button
  in.gamepadAxisEvent(8, GamepadAxis::RightX, 0.0f);
  in.gamepadAxisEvent(8, GamepadAxis::LeftX, 1.0f);
  frame();
  EXPECT_EQ(in.gamepadCount(), 2);
  // The queries name no pad: the button is held on pad 7 and the stick is pushed on pad 8, and
  // both are read as if from one.
  EXPECT_TRUE(in.gamepadButton(GamepadButton::South));
  EXPECT_EQ(in.leftStick(), glm::vec2(1.0f, 0.0f));

  // South is still held on this pad and no release will come from it, so unplugging has to produce
  // the up itself.
  in.gamepadDisconnected(7);
  frame();
  EXPECT_EQ(in.gamepadCount(), 1);
  EXPECT_FALSE(in.gamepadButton(GamepadButton::South));
  EXPECT_TRUE(in.gamepadButtonUp(GamepadButton::South));
  EXPECT_EQ(added, 2);
  EXPECT_EQ(removed, 1);

  in.gamepadAxisEvent(8, GamepadAxis::LeftX, 0.0f);
  // The sign of the vertical axis is turned over on the way in: raw -1 reads as +1 in
  // rightStick().
  in.gamepadAxisEvent(8, GamepadAxis::RightY, -1.0f);  // pushed away from the player: up
  frame();
  EXPECT_EQ(in.rightStick(), glm::vec2(0.0f, 1.0f));
}

}  // namespace
}  // namespace yolka
