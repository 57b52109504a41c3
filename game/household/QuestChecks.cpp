/*
 * Compares quest counters with the scene and switches objects to match. OlenManager and
 * DoorManager look only when the player enters their trigger, so progress made while standing
 * inside shows on the next entry; GameCompleteChek looks every frame.
 */
#include "game/household/QuestChecks.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/household/EveryFrame.h"
#include "game/household/QuestCounters.h"

namespace yolka {

void OlenManager::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  // Both counters must be in the scene; a missing one ends the visit here.
  const bool parrots = SchetParrot::instance().complete;
  if (parrots) zadanie1Comolete->setActive(true);
  const bool mushrooms = SchechikGribov::instance().complete;
  if (mushrooms) {
    zadanie2Comolete->setActive(true);
    podarky->setActive(true);
  }
  // Either task alone shows its own mark above; the third task, the key display and the opened
  // fence need both.
  if (parrots && mushrooms) {
    zadanie3->setActive(true);
    keyUI->setActive(true);
    ograda->setActive(false);
  }
  // The key counter may be absent from a scene.
  if (SchetchiKey* keys = SchetchiKey::tryInstance(); keys && keys->complete) kt_Finish->setActive(true);
}

void OlenManager::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("zadanie1Comolete", zadanie1Comolete);
  v.field("zadanie2Comolete", zadanie2Comolete);
  v.field("podarky", podarky);
  v.field("zadanie3", zadanie3);
  v.field("keyUI", keyUI);
  v.field("ograda", ograda);
  v.field("kt_Finish", kt_Finish);
}

void GameCompleteChek::update() {
  everyFrame(*this, warned_, [this] {
    // Attraction is looked up only once the mushroom counter is complete. Nothing here hides
    // finish again.
    if (SchechikGribov::instance().complete && Attraction::instance().complete) finish->setActive(true);
  });
}

void GameCompleteChek::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("finish", finish);
}

void DoorManager::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  SchetchiKey* keys = SchetchiKey::tryInstance();
  // Without a key counter in the scene, or with keys still to find, the door stays as it is.
  if (!keys || !keys->complete) return;
  // The door opens by swapping two objects, and its hint goes together with the hint's trigger.
  door1->setActive(false);
  doorOpen->setActive(true);
  HINTtrigger->setActive(false);
  HINT->setActive(false);
}

void DoorManager::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("door1", door1);
  v.field("doorOpen", doorOpen);
  v.field("HINTtrigger", HINTtrigger);
  v.field("HINT", HINT);
}

}  // namespace yolka
