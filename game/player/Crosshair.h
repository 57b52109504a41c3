#pragma once
// The crosshair opens into a ring while the view rests on something usable,
// the same moment the use button shows, so the player sees what USE will do.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace yolka {

class CrosshairFocus final : public Component {
  YOLKA_COMPONENT(CrosshairFocus)
 public:
  Ref<GameObject> useButton;  // shown by the interaction ray while it selects
  Ref<GameObject> ring;

  void lateUpdate() override {
    const bool on = useButton->activeSelf();
    if (ring->activeSelf() != on) ring->setActive(on);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("useButton", useButton);
    v.field("ring", ring);
  }
};

}  // namespace yolka
