// SDL events into the input model, with SDL's dummy video driver (no display needed).

#include "engine/input/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace yolka {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  // A skip here returns before the test body, but GoogleTest still runs TearDown, so window stays
  // null until creation succeeds and is checked there before it is destroyed.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 800, 600, 0);
    if (!window) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void frame() { rt.step(1.0f / 60.0f); }
  void send(const SDL_Event& e) { feed.handle(e, window); }

  SDL_Window* window = nullptr;
  Runtime rt;
  // Bound to rt above and handed to feed below, so these three members must keep this order.
  Input& in = Input::of(rt);
  SdlInput feed{in};
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(SdlInputTest, MouseIsOneTouchInPixelsFromTheBottomLeft) {
  send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 150));
  // SDL's own copy of the mouse as a finger, and a touch-made mouse click: both dropped.
  send(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.125f, 0.25f));
  send(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_TRUE(in.touch(0).fromMouse);
  // SDL counts y from the top of the 600 pixel high window, so 150 becomes 600 - 150 = 450. x
  // stays as it is.
  EXPECT_EQ(in.touch(0).position, glm::vec2(100, 450));
}

TEST_F(SdlInputTest, FingersAreNormalisedToThePixelGridWithYUp) {
  send(finger(SDL_FINGERDOWN, 7, 123456, 0.25f, 0.25f));
  send(finger(SDL_FINGERDOWN, 8, 123456, 0.5f, 0.5f));  // same finger id, other device: another finger
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  // Finger coordinates are fractions of the 800 x 600 window: 0.25 * 800 = 200 across, and 600 -
  // 0.25 * 600 = 450 up.
  EXPECT_EQ(in.touch(0).position, glm::vec2(200, 450));
  EXPECT_EQ(in.touch(1).position, glm::vec2(400, 300));
  // Both fingers carry id 123456, so only the device id tells which one was lifted. Matching by
  // finger id alone could end the wrong touch.
  send(finger(SDL_FINGERUP, 7, 123456, 0.25f, 0.25f));
  frame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, KeysByScancodeWithoutRepeatsAndFocus) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Only the scancode is filled in, so the key must be found by its physical place on the keyboard
  // and not by the character it types.
  e.key.keysym.scancode = SDL_SCANCODE_W;
  send(e);
  e.key.keysym.scancode = SDL_SCANCODE_GRAVE;
  send(e);
  frame();
  EXPECT_TRUE(in.key(Key::W));
  EXPECT_TRUE(in.key(Key::Backquote));

  feed.setKeyboardMouseEnabled(false);  // a console has the keyboard
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  send(e);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(focus);  // focus still arrives
  frame();
  EXPECT_FALSE(in.key(Key::Space));
  EXPECT_FALSE(in.hasFocus());
  // W went down before the keyboard was switched off and no key-up was ever sent, so the loss of
  // focus is what releases it.
  EXPECT_FALSE(in.key(Key::W));  // released with the focus
}

}  // namespace
}  // namespace yolka
