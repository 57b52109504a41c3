#pragma once
// EventTrigger: hands an object's pointer events to signals, so a scene can bind
// press and release to operations (a jump button that passes true on press and
// false on release, say) without writing a component.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace yolka {

class EventTrigger final : public Component,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public DragHandler,
                           public PointerClickHandler {
  YOLKA_COMPONENT(EventTrigger)
 public:
  Signal<const PointerEvent&> pointerDown;
  Signal<const PointerEvent&> pointerUp;
  Signal<const PointerEvent&> drag;
  Signal<const PointerEvent&> click;

  void onPointerDown(const PointerEvent& e) override { pointerDown.emit(e); }
  void onPointerUp(const PointerEvent& e) override { pointerUp.emit(e); }
  void onDrag(const PointerEvent& e) override { drag.emit(e); }
  void onPointerClick(const PointerEvent& e) override { click.emit(e); }
};

}  // namespace yolka
