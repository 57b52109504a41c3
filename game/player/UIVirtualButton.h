#pragma once
// UIVirtualButton: an on-screen button that passes true on press and false on
// release (jump, run), as long as its finger is down.

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace yolka {

class UIVirtualButton : public Component, public PointerDownHandler, public PointerUpHandler {
  YOLKA_COMPONENT(UIVirtualButton)
 public:
  Signal<bool> buttonStateOutputEvent;
  bool pressed() const { return fingers_ > 0; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  int fingers_ = 0;
};

}  // namespace yolka
