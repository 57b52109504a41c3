#pragma once
// The input module: touches, the mouse as a single touch, keyboard, game
// controllers with hot-plug, and application focus.
//
// Back-ends (SDL on the desktop) and the console feed raw events between frames;
// frameBegin applies them in arrival order, so every component sees one
// consistent picture for the whole frame. Headless runs feed nothing, or what a
// script types.
//
// A key, button or finger changes state at most once a frame: a release that
// comes in the same frame as its press (a quick tap on a slow frame) waits for
// the next frame, with everything after it for that key, so the press is seen
// held for one whole frame and never lost.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Signal.h"
#include "engine/core/System.h"
#include "engine/input/Keys.h"
#include "engine/input/Touch.h"

namespace yolka {

class Runtime;

// The kind of device that produced the latest input; PlayerInput follows it.
enum class InputDevice { None, KeyboardMouse, Touch, Gamepad };
std::string_view controlSchemeName(InputDevice d);  // "KeyboardMouse", "Touch", "Gamepad", ""

// A component that wants to know when the application gains or loses focus.
class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  virtual void onApplicationFocus(bool hasFocus) = 0;
};

enum class MouseButton { Left = 0, Right, Middle };

class Input final : public System {
 public:
  // Limits: more fingers than this are ignored (phones report ten at most).
  static constexpr int kMaxTouches = 10;
  static constexpr float kStickDeadZone = 0.2f;

  explicit Input(Runtime& rt);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input& of(Runtime& rt);

  // ---- feeding (back-ends, console); takes effect at the next frameBegin
  // rawId is the back-end's finger id; we map it to a small fingerId.
  void touchDown(int64_t rawId, glm::vec2 position);
  void touchMove(int64_t rawId, glm::vec2 position);
  void touchUp(int64_t rawId, glm::vec2 position);
  void touchCancel(int64_t rawId);
  // The left button is a touch; moving without a button only moves the pointer.
  void mouseMove(glm::vec2 position);
  void mouseButton(MouseButton button, bool down, glm::vec2 position);
  void mouseWheel(float delta);
  // Movement of a captured (hidden, relative) mouse, in pixels with y up; it
  // turns the view instead of moving the pointer.
  void mouseLook(glm::vec2 delta);
  void keyEvent(Key key, bool down);
  void textInput(std::string_view utf8);
  void gamepadConnected(int instanceId, std::string name);
  void gamepadDisconnected(int instanceId);
  void gamepadButtonEvent(int instanceId, GamepadButton button, bool down);
  void gamepadAxisEvent(int instanceId, GamepadAxis axis, float value);  // sticks -1..1, triggers 0..1
  void focusEvent(bool gained);
  // Lets go of every key, button and finger (a console took the keyboard, say).
  void releaseAll();

  // ---- this frame
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch at an index of the current list; an index outside it gives an empty
  // touch (fingerId -1, phase Canceled) rather than a crash.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* findTouch(int fingerId) const;
  // The mouse position, or on a touch-only device the last finger position.
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool mousePresent() const { return mousePresent_; }
  bool mouseButtonHeld(MouseButton b) const { return mouseHeld_[static_cast<int>(b)]; }
  float wheelDelta() const { return wheel_; }
  // The captured mouse's movement this frame (zero when it is not captured).
  glm::vec2 mouseLookDelta() const { return look_; }
  // Whether the game wants the mouse captured for looking; the desktop front end
  // follows it while the window has focus.
  void setCursorLocked(bool locked) { cursorLocked_ = locked; }
  // The interface has a panel with buttons up: the cursor is free whatever the game asked.
  void setCursorFreedByInterface(bool freed) { cursorFreedByInterface_ = freed; }
  bool cursorLocked() const { return cursorLocked_ && !cursorFreedByInterface_; }
  // Pointer downs, moves and ups of this frame in arrival order (pointerId = fingerId).
  const std::vector<PointerInput>& pointerEvents() const { return pointerEvents_; }

  bool key(Key k) const { return keyHeld_[idx(k)]; }
  bool keyDown(Key k) const { return keyDown_[idx(k)]; }
  bool keyUp(Key k) const { return keyUp_[idx(k)]; }
  bool anyKey() const;
  const std::string& typedText() const { return text_; }

  int gamepadCount() const { return static_cast<int>(pads_.size()); }
  std::vector<std::string> gamepadNames() const;
  // Any connected controller; sticks with the dead zone applied, y up.
  bool gamepadButton(GamepadButton b) const;
  bool gamepadButtonDown(GamepadButton b) const;
  bool gamepadButtonUp(GamepadButton b) const;
  float gamepadAxis(GamepadAxis a) const;
  glm::vec2 leftStick() const;
  glm::vec2 rightStick() const;

  bool hasFocus() const { return focus_; }
  InputDevice lastDevice() const { return lastDevice_; }

  // Emitted inside frameBegin, after the frame's events are applied.
  Signal<bool> focusChanged;
  Signal<int> gamepadAdded;    // instance id
  Signal<int> gamepadRemoved;  // instance id

  void frameBegin() override;

 private:
  enum class Ev : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseButton,
    Wheel,
    MouseLook,
    Key,
    PadAdded,
    PadRemoved,
    PadButton,
    PadAxis,
    Focus,
    ReleaseAll
  };
  struct Event {
    Ev kind = Ev::Key;
    int64_t id = 0;
    glm::vec2 position{0.0f};
    int code = 0;
    float value = 0.0f;
    bool down = false;
    std::string name;
  };
  struct RawFinger {
    int64_t rawId;
    int fingerId;
  };
  struct Pad {
    int instanceId;
    std::string name;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
  };
  static constexpr int64_t kMouseRawId = INT64_MIN;  // SDL finger ids are never this

  static size_t idx(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
  }
  void apply(const Event& e);
  // What key, button or finger an event is about, and whether it would press or release it.
  struct Source {
    Ev kind = Ev::Key;  // TouchDown for every finger event, MouseButton, Key or PadButton
    int64_t id = 0;
    int code = 0;
    bool operator==(const Source&) const = default;
  };
  static bool sourceOf(const Event& e, Source& out);
  bool changesState(const Event& e) const;
  void fingerDown(int64_t rawId, glm::vec2 p, bool fromMouse);
  void fingerMove(int64_t rawId, glm::vec2 p);
  void fingerUp(int64_t rawId, glm::vec2 p, bool cancel);
  Touch* touchByRaw(int64_t rawId);
  void releaseEverything();
  void setKey(Key k, bool down);
  void setPadButton(Pad& pad, GamepadButton b, bool down);
  Pad* pad(int instanceId);
  void dispatchFocus(bool gained);

  Runtime& rt_;
  std::vector<Event> queue_;
  std::vector<Event> applying_;
  std::vector<Event> carried_;  // releases held back for the next frame, in order
  std::vector<Source> changedThisFrame_;
  std::vector<Source> heldBack_;
  std::string pendingText_;

  std::vector<Touch> touches_;
  std::vector<glm::vec2> previousPositions_;
  std::vector<RawFinger> raw_;
  std::vector<PointerInput> pointerEvents_;
  glm::vec2 pointerPosition_{0.0f};
  bool mousePresent_ = false;
  std::array<bool, 3> mouseHeld_{};
  float wheel_ = 0.0f;
  float pendingWheel_ = 0.0f;
  glm::vec2 look_{0.0f};
  bool cursorLocked_ = true;
  bool cursorFreedByInterface_ = false;

  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown_{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyUp_{};
  std::string text_;

  std::vector<Pad> pads_;
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> padDown_{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> padUp_{};

  bool focus_ = true;
  InputDevice lastDevice_ = InputDevice::None;

 public:
  // A session recorder sees every raw event a frame consumes, as it was fed, and
  // a replay feeds them back; the frame then applies them as it would the device's.
  using RawEvent = Event;
  using RawKind = Ev;
  class Tap {
   public:
    virtual ~Tap() = default;
    // At the start of frameBegin, before any of them is applied.
    virtual void frameInput(const std::vector<RawEvent>& events, const std::string& text) = 0;
  };
  void setTap(Tap* tap) { tap_ = tap; }
  void feedRaw(const RawEvent& e) { queue_.push_back(e); }

 private:
  Tap* tap_ = nullptr;
};

}  // namespace yolka
