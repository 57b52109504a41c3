/*
 * Closes the walker game and leads out of it. A collider tagged "Player" entering a deathTrigger
 * calls death() on the shared manager, which swaps the controller for the panel and settles the
 * score against the stored best. From the panel, restart() and exit() load a scene by index.
 */
#include "game/survival/SurvBumkoManager.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/survival/spawnDruzhok.h"

namespace yolka {

void SurvBumkoManager::death() {
  controller->setActive(false);
  deathUI->setActive(true);
  // spawnDruzhok does the counting; this is a copy taken at death. With 7 stored and a score of 9,
  // both labels read 9.
  schet = spawnDruzhok::instance().schet;
  record = Prefs::getInt(keys::kSurv1, keys::kSurv1Default);
  // Only a better game is stored; an equal one leaves the key alone.
  if (record < schet) {
    record = schet;
    Prefs::setInt(keys::kSurv1, schet);
  }
  txt_curr->text = std::to_string(schet);
  txt_record->text = std::to_string(record);
}

void SurvBumkoManager::restart() {
  runtime().scenes().load(kSceneIndex);
}

void SurvBumkoManager::exit() {
  runtime().scenes().load(kMenuIndex);
}

void SurvBumkoManager::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("record", record);
  v.field("schet", schet);
  v.field("txt_curr", txt_curr);
  v.field("txt_record", txt_record);
  v.field("deathUI", deathUI);
  v.field("controller", controller);
  v.op("death", this, &SurvBumkoManager::death);
  v.op("restart", this, &SurvBumkoManager::restart);
  v.op("exit", this, &SurvBumkoManager::exit);
}

void deathTrigger::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) SurvBumkoManager::instance().death();
}

}  // namespace yolka
