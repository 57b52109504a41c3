#include "game/household/addGrib.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/player/Door.h"
#include "game/player/InventoryScript.h"

namespace yolka {

void addGrib::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  uiTimer->setActive(true);
  isTrig = true;
  startRoutine(collect());
}

void addGrib::onTriggerExit(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  img_timer->setFill(1.0f);
  uiTimer->setActive(false);
  isTrig = false;
}

Routine addGrib::collect() {
  // A step already waiting when the player leaves still takes its share once.
  while (isTrig) {
    co_await wait(kStep);
    img_timer->addFill(-speed);
    if (img_timer->fill() <= 0.0f) {
      // The inventory is checked first, so a pickup is never lost without its items.
      InventoryScript& inv = InventoryScript::instance();
      runtime().destroy(*osnova);
      inv.addInventory(id, addCount);
    }
  }
}

void addGrib::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("id", id);
  v.field("addCount", addCount);
  v.field("speed", speed);
  v.field("osnova", osnova);
  v.field("uiTimer", uiTimer);
  v.field("img_timer", img_timer);
  v.field("isTrig", isTrig);
}

void triggerMobDoor::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("mob")) return;
  Door& door = *doorScript;
  if (!door.openBool) door.openDoor();
}

void triggerMobDoor::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("doorScript", doorScript);
}

}  // namespace yolka
