#pragma once
// OnScreenStick: a virtual joystick. A finger pressed on it drags the knob up to
// movementRange canvas units from the centre; the value is the knob offset
// divided by the range (length at most 1). Releasing recentres it. Give it an
// Image for its base and a child Image (set as knob) for the knob.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace yolka {

class RectTransform;

class OnScreenStick final : public Component,
                            public PointerDownHandler,
                            public DragHandler,
                            public PointerUpHandler {
  YOLKA_COMPONENT(OnScreenStick)
 public:
  float movementRange = 100.0f;
  Ref<RectTransform> knob;

  glm::vec2 value() const { return value_; }
  bool held() const { return pointerId_ != kNoPointer; }
  Signal<glm::vec2> onValueChanged;

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  static constexpr int kNoPointer = -1000000;
  void moveTo(const PointerEvent& e);
  void set(glm::vec2 v);
  int pointerId_ = kNoPointer;
  glm::vec2 value_{0.0f};
};

}  // namespace yolka
