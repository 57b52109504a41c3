#pragma once
// On-screen sticks. The look joystick raises the look area's pressedStick
// while held and emits its deflection; the move stick does the same without
// touching the look area. The emitted vector is not limited to length 1 (a drag
// past the base reaches further); the knob stays on the rim.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/player/TouchField.h"

namespace yolka {

class VirtualJoystick : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
 public:
  static constexpr float kReach = 2.5f;  // deflection per half the base's size, roughly

  Ref<RectTransform> containerRect;
  Ref<RectTransform> handleRect;  // the knob; may be empty
  float joystickRange = 50.0f;
  float magnitudeMultiplier = 1.0f;
  bool invertXOutputValue = false;
  bool invertYOutputValue = false;
  Signal<glm::vec2> joystickOutputEvent;

  // The last emitted vector, and whether a finger holds the stick.
  glm::vec2 output() const { return output_; }
  bool held() const { return finger_ != kNoFinger; }

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 protected:
  virtual void onHeld(bool on) {}

 private:
  static constexpr int kNoFinger = -1000000;
  void dragTo(const PointerEvent& e);
  void emit(glm::vec2 v);
  void release();
  int finger_ = kNoFinger;
  glm::vec2 output_{0.0f};
};

class UIVirtualJoystickLook : public VirtualJoystick {
  YOLKA_COMPONENT(UIVirtualJoystickLook)
 public:
  Ref<TouchField> touch;
  void reflect(Visitor& v) override;

 protected:
  void onHeld(bool on) override;
};

class UIVirtualJoystickMove : public VirtualJoystick {
  YOLKA_COMPONENT(UIVirtualJoystickMove)
};

}  // namespace yolka
