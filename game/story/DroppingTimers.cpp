/*
 * Three components each act once on their own object after a delay counted from start: one hands
 * the delay to the runtime's destroy, the others wait in a routine.
 */
#include "game/story/DroppingTimers.h"

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace yolka {

void destroyTimer::start() {
  runtime().destroy(gameObject(), timer);
}

void destroyTimer::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("timer", timer);
}

void FalseObj::start() {
  startRoutine(hide());
}

Routine FalseObj::hide() {
  co_await wait(kDelay);
  gameObject().setActive(false);
}

void SnowmanStart::start() {
  startRoutine(arm());
}

Routine SnowmanStart::arm() {
  co_await wait(kDelay);
  BoxCollider* box = gameObject().get<BoxCollider>();
  // Looked up after the wait, so a missing collider throws 3 s in, not at start.
  if (!box) throw MissingReferenceError("missing component BoxCollider on " + gameObject().path());
  box->setEnabled(true);
}

}  // namespace yolka
