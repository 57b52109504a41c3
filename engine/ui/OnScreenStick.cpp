/*
 * Turns one finger's drag into a stick value of length 0 to 1 and moves the knob to match. Press
 * and drag go through moveTo, release and disabling recentre, and they all change the value
 * through set, which signals changes. pointerId_ marks the owning finger and is updated before set
 * runs, so listeners see the right held().
 */
#include "engine/ui/OnScreenStick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace yolka {

void OnScreenStick::onPointerDown(const PointerEvent& e) {
  if (held()) return;  // one finger per stick; a second finger is ignored
  pointerId_ = e.pointerId;
  moveTo(e);
}

void OnScreenStick::onDrag(const PointerEvent& e) {
  if (e.pointerId == pointerId_) moveTo(e);
}

void OnScreenStick::onPointerUp(const PointerEvent& e) {
  if (e.pointerId != pointerId_) return;
  pointerId_ = kNoPointer;
  set(glm::vec2(0.0f));
}

void OnScreenStick::onDisable() {
  pointerId_ = kNoPointer;
  set(glm::vec2(0.0f));
}

void OnScreenStick::moveTo(const PointerEvent& e) {
  RectTransform* rt = gameObject().get<RectTransform>();
  glm::vec2 local;
  if (!rt || !screenPointToLocalPointInRectangle(*rt, e.position, e.pressCamera, local)) return;
  // Measured from the centre, whatever the pivot.
  local -= (glm::vec2(0.5f) - rt->pivot) * rt->size();
  glm::vec2 v = movementRange > 0.0f ? local / movementRange : glm::vec2(0.0f);
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // Only longer vectors are shortened, keeping their direction: (1.2, 1.6) has length 2 and
  // becomes (0.6, 0.8).
  if (len > 1.0f) v /= len;
  set(v);
}

void OnScreenStick::set(glm::vec2 v) {
  if (RectTransform* k = knob.get()) k->anchoredPosition = v * movementRange;
  // The knob is placed even when the value is unchanged, but listeners hear only real changes.
  if (v == value_) return;
  value_ = v;
  onValueChanged.emit(value_);
}

void OnScreenStick::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("movementRange", movementRange);
  v.field("knob", knob);
  v.readOnly("value", [this] { return Value::vector(glm::vec4(value_, 0, 0), 2); });
  v.readOnly("held", [this] { return Value::boolean(held()); });
}

}  // namespace yolka
