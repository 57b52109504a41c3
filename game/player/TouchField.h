#pragma once
// TouchField: the drag-look area. A finger down on it raises pressed; its
// movement, handed to InputState.look every timerSmooth seconds, turns the view.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/UICanvasControllerInput.h"

namespace yolka {

class TouchField : public Component,
                   public Shared<TouchField>,
                   public PointerDownHandler,
                   public PointerUpHandler {
  YOLKA_COMPONENT(TouchField)
 public:
  glm::vec2 touchOffset{0.0f};  // pixels since the previous frame
  glm::vec2 lastPosition{0.0f};
  float timerSmooth = 0.0f;
  float timer = 0.0f;
  Ref<UICanvasControllerInput> cont;
  bool pressed = false;
  bool pressedStick = false;
  int pointerId = -1;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void update() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
