#pragma once
// Keyboard keys and game-controller buttons by our own names, so the console,
// scene bindings and back-ends agree on one spelling ("W", "Space", "Escape").

#include <optional>
#include <string_view>

namespace yolka {

enum class Key : int {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Delete,
  Backquote,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // The left button of a captured mouse: it presses no interface object, so it
  // reads as a key (a throw, say).
  LookClick,
  Count
};

enum class GamepadButton : int {
  South = 0,  // A on an Xbox pad, cross on a PlayStation one
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

std::string_view keyName(Key k);
// Case-insensitive; also takes "0".."9" and a few aliases ("Return", "Esc", "Shift").
std::optional<Key> keyFromName(std::string_view name);

std::string_view gamepadButtonName(GamepadButton b);
// "South" / "A", "East" / "B", "West" / "X", "North" / "Y", "Start", "DpadUp", ...
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);

}  // namespace yolka
