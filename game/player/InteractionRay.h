#pragma once
// InteractionRay: looks along the view every frame; an Interactive within reach
// is outlined and the use button shows. The button's click uses it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/physics/Physics.h"
#include "game/player/Interactive.h"

namespace yolka {

class InteractionRay : public Component, public Shared<InteractionRay> {
  YOLKA_COMPONENT(InteractionRay)
 public:
  float maxDistance = 2.0f;
  Ref<GameObject> interactionButton;
  bool hasHit = false;
  RaycastHit hit;             // distance, point and normal of the last hit
  Ref<GameObject> hitObject;  // and what it struck
  Ref<Interactive> lastInteractive;

  void OnInteractionButtonClick();
  void UnselectLast();

  void update() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
