#pragma once
// rotateRunning: presses on its own area (the run control) start a drag look
// too, by passing them to the look area.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/TouchField.h"

namespace yolka {

class rotateRunning : public Component, public PointerDownHandler, public PointerUpHandler {
  YOLKA_COMPONENT(rotateRunning)
 public:
  Ref<TouchField> touch;
  bool pressed = false;

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
