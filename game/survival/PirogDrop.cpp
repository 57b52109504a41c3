/*
 * Throws one carried pie: takes it off the manager's count, spawns the template at point and
 * pushes it along point's forward direction.
 */
#include "game/survival/PirogDrop.h"

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/survival/deathSurvManager.h"

namespace yolka {

void PirogDrop::drop() {
  deathSurvManager& manager = deathSurvManager::instance();
  // With no pies left nothing happens, not even the animation.
  if (manager.pirogCount <= 0) return;
  anim->play("use");
  manager.minusPirog();
  if (!bullet) throw MissingReferenceError("template bullet is not set");
  GameObject& pie = runtime().instantiate(bullet, point->position(), point->rotation());
  Rigidbody* body = pie.get<Rigidbody>();
  // The push needs a body, so a template without one throws here.
  if (!body) throw MissingReferenceError("missing component Rigidbody on the thrown " + pie.path());
  body->addForce(point->forward() * SpeedAim, ForceMode::Force);
}

void PirogDrop::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("anim", anim);
  // Shown by name only; the template cannot be set through this entry.
  v.readOnly("bullet", [this] { return Value::string(bullet.name); });
  v.field("point", point);
  v.field("SpeedAim", SpeedAim);
  v.optionalField("aud", aud);  // the throw plays no sound of its own
  v.op("drop", this, &PirogDrop::drop);
}

}  // namespace yolka
