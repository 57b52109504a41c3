#include "game/survival/AddPirogSurv.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/survival/deathSurvManager.h"
#include "game/survival/swanSurvival.h"

namespace yolka {

void AddPirogSurv::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  uiTimer->setActive(true);
  isTrig = true;
  startRoutine(sborTimer());
}

void AddPirogSurv::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  img_timer->setFill(1.0f);
  uiTimer->setActive(false);
  isTrig = false;
}

// A tick already waiting when the player steps out still takes its share off
// the refilled ring; the pass after it ends.
Routine AddPirogSurv::sborTimer() {
  while (isTrig) {
    co_await wait(kTick);
    img_timer->addFill(-speed);
    if (img_timer->fill() <= 0.0f) {
      deathSurvManager::instance().addPirog();
      runtime().destroy(*osnova);
      --swanSurvival::instance().countP;
    }
  }
}

void AddPirogSurv::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("speed", speed);
  v.field("osnova", osnova);
  v.field("uiTimer", uiTimer);
  v.field("img_timer", img_timer);
  v.field("isTrig", isTrig);
}

}  // namespace yolka
