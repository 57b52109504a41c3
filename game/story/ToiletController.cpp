#include "game/story/ToiletController.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/StoredKeys.h"
#include "game/story/BumkoAI.h"

namespace yolka {

void ToiletController::start() {
  const int level = keys::difficulty();
  slozhnost = static_cast<float>(level);
  if (level >= 0 && level <= 4) timeSrat = kTimeSrat[level];
}

void ToiletController::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("mob")) return;
  AI& bumko = *ai_script;    // missing: nothing below happens
  if (!bumko.otrav) return;  // a creature that is not poisoned walks past
  sret = true;
  golodobj->setActive(false);
  sratTXT->setActive(true);
  bumko.otrav = false;
  BUMKO->setActive(false);
  anim_toilet->play("play");
  // Each visit has its own routine, even while an earlier one still runs.
  startRoutine(visit());
}

Routine ToiletController::visit() {
  co_await wait(timeSrat);
  ai_script->nav->speed *= 0.5f;  // until the controller's next tick
  golodobj->setActive(true);
  sratTXT->setActive(false);
  sret = false;
  BUMKO->setActive(true);
  anim_toilet->play("idle");
}

void ToiletController::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("BUMKO", BUMKO);
  v.field("ai_script", ai_script);
  v.field("anim_toilet", anim_toilet);
  v.field("timeSrat", timeSrat);
  v.field("golodobj", golodobj);
  v.field("sratTXT", sratTXT);
  v.field("sret", sret);
  v.field("slozhnost", slozhnost);
}

}  // namespace yolka
