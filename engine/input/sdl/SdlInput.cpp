/*
 * Feeds Input from SDL, one event at a time. Each event is filtered, its codes are mapped to the
 * engine's enums and its position to drawable pixels, and it goes on to input_ at once. The only
 * things kept between events are the keyboard and mouse switch, the flag that controller support
 * was tried, and the open controllers. Touch, controller and focus events pass whatever the
 * keyboard and mouse switch says.
 */
#include "engine/input/sdl/SdlInput.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace yolka {

namespace {

// Scancodes name physical positions, so Key::W is the same place on the keyboard in every layout.
// The range shortcuts need both enums to run in the same order without gaps: SDL_SCANCODE_C is A +
// 2 and gives Key::C.
Key keyOf(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(int(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(int(Key::Num1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(int(Key::F1) + (s - SDL_SCANCODE_F1));
  // 0 needs its own case because SDL puts it after 9, while Key has Num0 before Num1.
  switch (s) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_GRAVE:
      return Key::Backquote;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    default:
      return Key::Unknown;
  }
}

// Leaves out untouched when it returns false, so callers must test the result before reading it.
bool buttonOf(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      out = GamepadButton::LeftStick;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      out = GamepadButton::RightStick;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = GamepadButton::DpadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = GamepadButton::DpadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = GamepadButton::DpadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = GamepadButton::DpadRight;
      return true;
    default:
      return false;
  }
}

bool axisOf(Uint8 a, GamepadAxis& out) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      out = GamepadAxis::LeftX;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      out = GamepadAxis::LeftY;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      out = GamepadAxis::RightX;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      out = GamepadAxis::RightY;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      out = GamepadAxis::LeftTrigger;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      out = GamepadAxis::RightTrigger;
      return true;
    default:
      return false;
  }
}

// One id per finger across touch devices.
int64_t rawFinger(SDL_TouchID device, SDL_FingerID finger) {
  // Finger ids are only unique within a device, so the device id is mixed in. The multiplication
  // is unsigned because it may overflow, and wrapping is then well defined. On one device,
  // different fingers always give different results.
  return static_cast<int64_t>(static_cast<uint64_t>(device) * 0x9E3779B97F4A7C15ull ^
                              static_cast<uint64_t>(finger));
}

}  // namespace

// Closes each handle once, as the map holds one open per controller. Input is not told of a
// disconnect here, and the SDL subsystem stays up.
SdlInput::~SdlInput() {
  for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
}

void SdlInput::toScreen(SDL_Window* window, float x, float y, float& outX, float& outY) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  if (window) {
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  // A window without a size would divide by zero. Resetting all four values leaves x as it is and
  // turns y into 1 - y, the same as with no window.
  if (ww <= 0 || wh <= 0) ww = wh = dw = dh = 1;
  // With an 800x600 window on a 1600x1200 drawable, (100, 50) becomes (200, 1100): scaled by 2,
  // then y counted from the bottom.
  outX = x * float(dw) / float(ww);
  outY = float(dh) - y * float(dh) / float(wh);
}

void SdlInput::ensureControllers() {
  if (controllersReady_) return;
  // Set before the attempt, so a failure is logged once and not retried on every event.
  controllersReady_ = true;
  // The window's loop starts video only; controllers are ours to start.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    logWarning(std::string("input: no game controller support (") + SDL_GetError() + ")");
}

void SdlInput::handle(const SDL_Event& e, SDL_Window* window) {
  // Done on the first event of any type, because controller events do not come until the subsystem
  // runs. Starting it queues an added event for each pad already plugged in.
  ensureControllers();
  float x = 0.0f, y = 0.0f;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, handled as the mouse
      int dw = 1, dh = 1;
      // Finger positions arrive as fractions of the window with y down, so they need the drawable
      // size only: (0.25, 0.25) on 1000x2000 gives (250, 1500).
      if (window) SDL_GL_GetDrawableSize(window, &dw, &dh);
      const glm::vec2 p(e.tfinger.x * float(dw), (1.0f - e.tfinger.y) * float(dh));
      const int64_t id = rawFinger(e.tfinger.touchId, e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        input_.touchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        input_.touchMove(id, p);
      else
        input_.touchUp(id, p);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches. Those are dropped, or one finger would count
      // as both a touch and the mouse.
      if (!keyboardMouse_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (SDL_GetRelativeMouseMode()) {
        // A captured mouse looks; screen y is up, SDL's is down.
        input_.mouseLook({float(e.motion.xrel), -float(e.motion.yrel)});
        break;
      }
      toScreen(window, float(e.motion.x), float(e.motion.y), x, y);
      input_.mouseMove({x, y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!keyboardMouse_ || e.button.which == SDL_TOUCH_MOUSEID) break;
      // A captured mouse (camera look) presses nothing; its release still lifts a press begun before.
      if (SDL_GetRelativeMouseMode() && e.button.button == SDL_BUTTON_LEFT)
        input_.keyEvent(Key::LookClick, e.type == SDL_MOUSEBUTTONDOWN);
      // Comes after the LookClick event, so a captured left press is reported as a key and goes no
      // further. Releases carry on below.
      if (e.type == SDL_MOUSEBUTTONDOWN && SDL_GetRelativeMouseMode()) break;
      MouseButton b;
      if (e.button.button == SDL_BUTTON_LEFT)
        b = MouseButton::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        b = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE)
        b = MouseButton::Middle;
      else
        break;
      // Other buttons have left the switch by now, so b is always set here.
      toScreen(window, float(e.button.x), float(e.button.y), x, y);
      input_.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, {x, y});
      break;
    }
    case SDL_MOUSEWHEEL:
      if (keyboardMouse_) input_.mouseWheel(float(e.wheel.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped: a held key gives one down and one up.
      if (!keyboardMouse_ || e.key.repeat) break;
      if (Key k = keyOf(e.key.keysym.scancode); k != Key::Unknown) input_.keyEvent(k, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      if (keyboardMouse_) input_.textInput(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);  // a device index here
      if (!gc) {
        logWarning(std::string("input: cannot open game controller (") + SDL_GetError() + ")");
        break;
      }
      // Later events name a controller by its instance id, not by the device index used to open
      // it, so the map is keyed by that id.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      if (controllers_.count(id)) {
        // Opening a controller again returns the same handle with a higher count. This close gives
        // back the extra open, and the stored handle stays valid.
        SDL_GameControllerClose(gc);  // already open: SDL reports pads present at start twice
        break;
      }
      controllers_[id] = gc;
      const char* name = SDL_GameControllerName(gc);
      // SDL may have no name for a pad, and the null is replaced before it is passed on.
      input_.gamepadConnected(id, name ? name : "");
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {  // an instance id from here on
      auto it = controllers_.find(e.cdevice.which);
      // A pad that never opened has no entry, so Input hears of no disconnect without a connect.
      if (it == controllers_.end()) break;
      SDL_GameControllerClose(it->second);
      controllers_.erase(it);
      input_.gamepadDisconnected(e.cdevice.which);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton b;
      if (buttonOf(e.cbutton.button, b))
        input_.gamepadButtonEvent(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis a;
      // Sticks come out as about -1 to 1 and triggers as 0 to 1. A stick's y keeps SDL's sign,
      // positive downwards, with no flip as for the mouse.
      if (axisOf(e.caxis.axis, a)) input_.gamepadAxisEvent(e.caxis.which, a, float(e.caxis.value) / 32767.0f);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.focusEvent(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.focusEvent(false);
      break;
    default:
      break;
  }
}

}  // namespace yolka
