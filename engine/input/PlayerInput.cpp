/*
 * Turns the frame's input state into the move, look, jump and sprint signals of a player
 * component. Each update first follows the latest device to pick the control scheme, then combines
 * keys, sticks and mouse, and emits what changed. Key bindings are comma-separated names, which
 * held parses and caches in a KeySet per action. Input's frameBegin has to run before update for
 * the values to be current.
 */
#include "engine/input/PlayerInput.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace yolka {

// Must accept every non-empty name that controlSchemeName returns; otherwise update would retry
// the switch and log a warning every frame.
bool PlayerInput::isControlScheme(std::string_view name) {
  return name == "KeyboardMouse" || name == "Touch" || name == "Gamepad";
}

bool PlayerInput::switchControlScheme(const std::string& scheme) {
  if (!isControlScheme(scheme)) {
    logWarning("PlayerInput: unknown control scheme \"" + scheme +
               "\"; use \"KeyboardMouse\", \"Touch\" or \"Gamepad\"");
    return false;
  }
  // Choosing the current scheme again succeeds without a signal.
  if (currentControlScheme == scheme) return true;
  currentControlScheme = scheme;
  controlsChanged.emit(currentControlScheme);
  return true;
}

bool PlayerInput::held(const Input& in, const std::string& names, KeySet& set) {
  // Parsing again only when the text changes picks up edited bindings and logs a bad name once
  // rather than every frame.
  if (!set.parsed || set.parsedFrom != names) {
    set.parsed = true;
    set.parsedFrom = names;
    set.count = 0;
    size_t start = 0;
    // "W, Up" gives W and Up. Empty pieces, as after a trailing comma, are skipped silently, and
    // an empty string binds nothing.
    while (start <= names.size()) {
      size_t end = names.find(',', start);
      if (end == std::string::npos) end = names.size();
      std::string_view name(names.data() + start, end - start);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (!name.empty()) {
        if (auto k = keyFromName(name); k && set.count < 4)
          set.keys[set.count++] = *k;
        else
          logWarning("PlayerInput on " + gameObject().path() + ": \"" + std::string(name) +
                     "\" is no key (or more than four keys for one action); it is left out");
      }
      start = end + 1;
    }
  }
  for (int k = 0; k < set.count; ++k)
    if (in.key(set.keys[k])) return true;
  return false;
}

void PlayerInput::awake() {
  input_ = &runtime().module<Input>();
}

void PlayerInput::update() {
  if (!input_) input_ = &runtime().module<Input>();
  const Input& in = *input_;
  // With autoSwitch on, a scheme set by hand lasts only until the next update that finds a
  // different last device.
  if (autoSwitch && in.lastDevice() != InputDevice::None) {
    const std::string_view now = controlSchemeName(in.lastDevice());
    if (currentControlScheme != now) switchControlScheme(std::string(now));
  }

  glm::vec2 move{0.0f};
  if (held(in, forwardKeys, forward_)) move.y += 1.0f;
  if (held(in, backKeys, back_)) move.y -= 1.0f;
  if (held(in, rightKeys, right_)) move.x += 1.0f;
  if (held(in, leftKeys, left_)) move.x -= 1.0f;
  // Scales a diagonal back to length 1. Opposite keys have already cancelled to 0.
  if (move.x != 0.0f && move.y != 0.0f) move *= 0.70710678f;
  const glm::vec2 stick = in.leftStick();
  // A stick outside its dead zone replaces the keys rather than adding to them.
  if (stick != glm::vec2(0.0f)) move = stick;
  // The captured mouse looks in pixels, like a finger dragging the look area.
  const glm::vec2 look = in.rightStick() * gamepadLookScale + in.mouseLookDelta() * mouseLookScale;
  const bool jump = held(in, jumpKeys, jumpKeys_) || in.gamepadButton(GamepadButton::South);
  const bool sprint = held(in, sprintKeys, sprintKeys_) || in.gamepadButton(GamepadButton::LeftStick);

  // The member is assigned before the signal goes out, so listeners that read it back get the new
  // value.
  if (move != move_) onMove.emit(move_ = move);
  // Look is movement, so equal values in two frames must both be sent; one last zero tells
  // listeners it stopped.
  if (look != glm::vec2(0.0f) || look_ != glm::vec2(0.0f)) onLook.emit(look_ = look);
  if (jump != jump_) onJump.emit(jump_ = jump);
  if (sprint != sprint_) onSprint.emit(sprint_ = sprint);
}

void PlayerInput::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("currentControlScheme", currentControlScheme);
  v.field("autoSwitch", autoSwitch);
  v.field("gamepadLookScale", gamepadLookScale);
  v.field("mouseLookScale", mouseLookScale);
  v.field("forwardKeys", forwardKeys);
  v.field("backKeys", backKeys);
  v.field("leftKeys", leftKeys);
  v.field("rightKeys", rightKeys);
  v.field("jumpKeys", jumpKeys);
  v.field("sprintKeys", sprintKeys);
  // The zeros only fill the vec4; size 2 marks x and y as the value.
  v.readOnly("move", [this] { return Value::vector({move_, 0, 0}, 2); });
  v.readOnly("look", [this] { return Value::vector({look_, 0, 0}, 2); });
  v.readOnly("jump", [this] { return Value::boolean(jump_); });
  v.readOnly("sprint", [this] { return Value::boolean(sprint_); });
  v.op("switchControlScheme", this, &PlayerInput::switchControlScheme);
}

}  // namespace yolka
