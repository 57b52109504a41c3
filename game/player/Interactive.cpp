/*
 * Finds the Animator and Outline that sit on the same object when they are first asked for, and
 * turns the outline on and off. Reading the outline state tolerates an object without an Outline,
 * while writing it throws.
 */
#include "game/player/Interactive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/player/Outline.h"

namespace yolka {

Animator* Interactive::animator() {
  if (!animator_) animator_ = gameObject().get<Animator>();
  return animator_.get();
}

Outline* Interactive::outline() {
  if (!outline_) outline_ = gameObject().get<Outline>();
  return outline_.get();
}

// False both when there is no Outline and when its child was never built.
bool Interactive::Outlined() {
  Outline* o = outline();
  return o && o->Visible();
}

void Interactive::setOutlined(bool on) {
  Outline* o = outline();
  if (!o)
    throw MissingReferenceError("missing reference outline (no Outline on " + gameObject().name() + ")");
  o->setVisible(on);
}

void Interactive::reflect(Visitor& v) {
  Component::reflect(v);
  v.property(
      "Outlined", [this] { return Value::boolean(Outlined()); },
      [this](const Value& x) {
        // A value that is not a number is refused; any nonzero number shows the outline.
        if (!x.isNumber()) return false;
        setOutlined(x.number() != 0.0);
        return true;
      });
  v.op("Interact", this, &Interactive::InteractOp);
}

}  // namespace yolka
