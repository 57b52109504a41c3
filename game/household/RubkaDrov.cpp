/*
 * Turns one held log into firewood over a timed routine. Interact either shows a hint or takes the
 * log and starts the chop, and spawn finishes it after a wait. The active flag and the block's
 * collider go off together and come back together, so a use in between starts no second chop.
 */
#include "game/household/RubkaDrov.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/household/HandItems.h"

namespace yolka {

void RubkaDrov::setReachable(bool on) {
  BoxCollider* box = gameObject().get<BoxCollider>();
  if (!box) throw MissingReferenceError("missing BoxCollider on the chopping block (the ray's target)");
  box->setEnabled(on);
}

void RubkaDrov::Interact() {
  InventoryScript& inv = InventoryScript::instance();
  // Carrying a log is not enough: it must also be the current item.
  if (itemCount(inv, item::kLog) < 1 || inv.currentIndex != item::kLog) {
    podskazkaText->setActive(true);
    startRoutine(hint());
    return;
  }
  if (!active) return;  // mid-chop: the log stays in the hand
  // Checked before the log is taken, so bad scene data costs the player nothing.
  if (!poleno) throw MissingReferenceError("missing reference poleno (the firewood piece a chop leaves)");
  for (const Ref<Transform>& point : spawnPoints)
    if (!point) throw MissingReferenceError("missing reference spawnPoints (an empty entry)");
  takeOne(inv, item::kLog);
  setReachable(false);
  active = false;
  anim->play("rubka");
  if (AudioSource* blow = audChop.get()) blow->play();
  startRoutine(spawn());
}

Routine RubkaDrov::spawn() {
  co_await wait(kChopTime);
  // The points are read after the wait, so pieces land where the points are at that moment, not
  // where they were when the chop began.
  for (const Ref<Transform>& point : spawnPoints)
    runtime().instantiate(poleno, point->position(), point->rotation());
  active = true;
  setReachable(true);
}

Routine RubkaDrov::hint() {
  co_await wait(kHintTime);
  podskazkaText->setActive(false);
}

void RubkaDrov::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("anim", anim);
  v.field("spawnPoints", spawnPoints);
  v.field("active", active);
  v.field("podskazkaText", podskazkaText);
  v.field("audChop", audChop);
}

}  // namespace yolka
