#include "game/player/InteractionRay.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/Interactive.h"

namespace yolka {

void InteractionRay::update() {
  const Transform& t = transform();
  RaycastHit h;
  hasHit = Physics::raycast(t.position(), t.forward(), h);
  if (!hasHit) return;  // the sky: the selection and the button stay
  GameObject* target = h.gameObject();
  // The record keeps no raw pointer into the world past this frame.
  hit = h;
  hit.collider = nullptr;
  hit.rigidbodyObject = nullptr;
  hitObject = target;
  const bool usable = target && (target->compareTag("Interactive") || target->compareTag("friendIneractive"));
  if (h.distance > maxDistance || !usable) {
    UnselectLast();
    return;
  }
  if (h.distance < maxDistance) {
    Interactive* i = target->get<Interactive>();
    if (!i)
      throw MissingReferenceError("missing reference Interactive (on " + target->path() + ", tagged \"" +
                                  target->tag() + "\")");
    lastInteractive = i;
    i->setOutlined(true);
    interactionButton->setActive(true);
  }
}

void InteractionRay::OnInteractionButtonClick() {
  // Nothing selected (the button is hidden then, but a click can still arrive):
  // the use ends quietly.
  Interactive* chosen = lastInteractive.get();
  if (!chosen) return;
  chosen->Interact();
  UnselectLast();
}

void InteractionRay::UnselectLast() {
  interactionButton->setActive(false);
  if (Interactive* i = lastInteractive.get()) {
    i->setOutlined(false);
    lastInteractive = nullptr;
  }
}

void InteractionRay::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("maxDistance", maxDistance);
  v.field("interactionButton", interactionButton);
  v.field("hasHit", hasHit);
  v.readOnly("hitDistance", [this] { return Value::real(hit.distance, true); });
  v.optionalField("hitObject", hitObject);  // what the ray sees this frame
  v.optionalField("lastInteractive", lastInteractive);
  v.op("OnInteractionButtonClick", this, &InteractionRay::OnInteractionButtonClick);
  v.op("UnselectLast", this, &InteractionRay::UnselectLast);
}

}  // namespace yolka
