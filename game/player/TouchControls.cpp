// The on-screen controls: the bridge into InputState, the look area, the sticks,
// the press-and-release buttons and the run area that also starts a drag look.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ControlSchemeLock.h"
#include "game/player/InputState.h"
#include "game/player/TouchField.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualButton.h"
#include "game/player/UIVirtualJoystick.h"
#include "game/player/rotateRunning.h"

namespace yolka {

// ---------------------------------------------------------------- bridge

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 v) {
  inputState->MoveInput(v);
}
void UICanvasControllerInput::VirtualLookInput(glm::vec2 v) {
  inputState->LookInput(v);
}
void UICanvasControllerInput::VirtualJumpInput(bool b) {
  inputState->JumpInput(b);
}
void UICanvasControllerInput::VirtualSprintInput(bool b) {
  inputState->SprintInput(b);
}

void UICanvasControllerInput::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("inputState", inputState);
  v.op("VirtualJumpInput", this, &UICanvasControllerInput::VirtualJumpInput);
  v.op("VirtualSprintInput", this, &UICanvasControllerInput::VirtualSprintInput);
}

// ---------------------------------------------------------------- look area

void TouchField::onPointerDown(const PointerEvent& e) {
  pressed = true;
  pointerId = e.pointerId;
  // Starts the drag at the press itself; with the end of the previous drag still stored, the first
  // offset would swing the view across the gap.
  lastPosition = e.position;
}

void TouchField::onPointerUp(const PointerEvent& e) {
  (void)e;
  // Only the flag drops here; the next update clears touchOffset.
  pressed = false;
}

void TouchField::update() {
  if (!pressed) {
    touchOffset = glm::vec2(0.0f);
    return;
  }
  const Input& in = runtime().module<Input>();
  // The finger is looked up by its id: taken by index into the touch list, a
  // second finger lifting elsewhere (the move stick's) would shift the list and
  // hand this area another finger's position. A press that is no finger at all
  // (a key working the run control, the console's press) stays where it was
  // pressed: read from the pointer, it would jump the view to the last finger.
  const Touch* t = pointerId >= 0 ? in.findTouch(pointerId) : nullptr;
  const glm::vec2 position = t ? t->position : lastPosition;
  // Movement since the previous frame, not since the press: x going 100, 104, 110 gives 4 and then
  // 6.
  touchOffset = position - lastPosition;
  lastPosition = position;
  timer += runtime().time().deltaTime;
  // While timerSmooth is no longer than a frame, look is written on each pressed frame; a larger
  // value writes it less often.
  if (timer >= timerSmooth) {
    cont->inputState->look = touchOffset;
    timer = 0.0f;
  }
}

void TouchField::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("touchOffset", touchOffset);
  v.field("lastPosition", lastPosition);
  v.field("timerSmooth", timerSmooth);
  v.field("timer", timer);
  v.field("cont", cont);
  v.field("pressed", pressed);
  v.field("pressedStick", pressedStick);
  v.field("pointerId", pointerId);
}

// ---------------------------------------------------------------- sticks

void VirtualJoystick::start() {
  if (RectTransform* k = handleRect.get()) k->anchoredPosition = glm::vec2(0.0f);
}

void VirtualJoystick::onPointerDown(const PointerEvent& e) {
  if (held()) return;  // one finger per stick; a second one on it is ignored
  finger_ = e.pointerId;
  // The stick answers to the press itself, without waiting for the first drag.
  dragTo(e);
  onHeld(true);
}

void VirtualJoystick::onDrag(const PointerEvent& e) {
  // The stick follows the finger that took it, even while others move on the screen.
  if (e.pointerId == finger_) dragTo(e);
}

void VirtualJoystick::onPointerUp(const PointerEvent& e) {
  if (e.pointerId != finger_) return;
  release();
}

void VirtualJoystick::onDisable() {
  // A stick hidden while held may get no pointer-up, so the hold is ended here.
  if (held()) release();
}

void VirtualJoystick::release() {
  finger_ = kNoFinger;
  onHeld(false);
  // A listener such as MoveInput stores the last vector it was given, so without this final zero
  // the movement would go on after the release.
  emit(glm::vec2(0.0f));
  if (RectTransform* k = handleRect.get()) k->anchoredPosition = glm::vec2(0.0f);
}

void VirtualJoystick::dragTo(const PointerEvent& e) {
  RectTransform& base = *containerRect;
  glm::vec2 local;
  // A point that cannot be mapped into the container leaves the output and the knob as they were.
  if (!screenPointToLocalPointInRectangle(base, e.position, e.pressCamera, local)) return;
  const glm::vec2 size = base.size();
  // A container without an area would make the division below meaningless.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // The offset as a share of the container's size, scaled by kReach: local x 50 in a container 200
  // wide gives 0.25 times kReach.
  const glm::vec2 p = local / size * kReach;
  glm::vec2 k = p;
  const float len = std::sqrt(k.x * k.x + k.y * k.y);
  // Only the knob is held inside the unit circle; the output keeps the full distance. For p =
  // (1.2, 1.6), of length 2, the knob uses (0.6, 0.8) while the output starts from (1.2, 1.6).
  if (len > 1.0f) k /= len;
  glm::vec2 out = p;
  // Inversion changes the output alone, so the knob still follows the finger.
  if (invertXOutputValue) out.x = -out.x;
  if (invertYOutputValue) out.y = -out.y;
  emit(out * magnitudeMultiplier);
  if (RectTransform* knob = handleRect.get()) knob->anchoredPosition = k * joystickRange;
}

void VirtualJoystick::emit(glm::vec2 v) {
  // Stored before the event goes out, so a listener that reads the output back finds the new
  // value.
  output_ = v;
  joystickOutputEvent.emit(v);
}

void VirtualJoystick::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("containerRect", containerRect);
  v.field("handleRect", handleRect);
  v.field("joystickRange", joystickRange);
  v.field("magnitudeMultiplier", magnitudeMultiplier);
  v.field("invertXOutputValue", invertXOutputValue);
  v.field("invertYOutputValue", invertYOutputValue);
  v.readOnly("output", [this] { return Value::vector(glm::vec4(output_, 0, 0), 2); });
  v.readOnly("held", [this] { return Value::boolean(held()); });
}

void UIVirtualJoystickLook::onHeld(bool on) {
  // The base calls this on press, on release and when a held stick is disabled, so the flag does
  // not outlive the hold.
  touch->pressedStick = on;
}

void UIVirtualJoystickLook::reflect(Visitor& v) {
  VirtualJoystick::reflect(v);
  v.field("touch", touch);
}

// ---------------------------------------------------------------- buttons

void UIVirtualButton::onPointerDown(const PointerEvent& e) {
  (void)e;
  // Fingers are counted so that overlapping presses act as one: down, down, up, up emits true on
  // the first and false on the last.
  if (fingers_++ == 0) buttonStateOutputEvent.emit(true);
}

void UIVirtualButton::onPointerUp(const PointerEvent& e) {
  (void)e;
  // An up can still arrive after onDisable has cleared the count. Counting it would take the count
  // past zero, and the next press would not emit true.
  if (fingers_ == 0) return;
  if (--fingers_ == 0) buttonStateOutputEvent.emit(false);
}

void UIVirtualButton::onDisable() {
  if (fingers_ == 0) return;
  // Ends the press for all fingers at once, with a single false for the listeners.
  fingers_ = 0;
  buttonStateOutputEvent.emit(false);
}

void UIVirtualButton::reflect(Visitor& v) {
  Component::reflect(v);
  v.readOnly("pressed", [this] { return Value::boolean(pressed()); });
}

void rotateRunning::start() {
  // A handle that is already set is kept; the search only fills an empty one.
  if (!touch) touch = runtime().findObjectOfType<TouchField>();
}

void rotateRunning::onPointerDown(const PointerEvent& e) {
  // The whole event is passed on, so the look area follows this same finger by its id although the
  // press landed here.
  touch->onPointerDown(e);
}
void rotateRunning::onPointerUp(const PointerEvent& e) {
  touch->onPointerUp(e);
}

void rotateRunning::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("touch", touch);
  v.field("pressed", pressed);
}

void ControlSchemeLock::start() {
  // Done once at start; a scene without a PlayerInput is simply left as it is.
  if (PlayerInput* in = runtime().findObjectOfType<PlayerInput>()) in->autoSwitch = false;
}

}  // namespace yolka
