/*
 * Moves doors through the animator's "opened" flag and keeps the lock of the keyed kind. Both
 * kinds share one toggle, which flips the flag, plays the sound and returns the new state for
 * openBool. A keyed door toggles once it is unlocked; before that, a use either shows a hint or
 * spends the key.
 */
#include "game/player/Door.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/player/InventoryScript.h"

namespace yolka {

namespace {
Animator& doorAnimator(Interactive& door) {
  Animator* a = door.animator();
  if (!a)
    throw MissingReferenceError("missing reference animator (a door needs an Animator with \"opened\")");
  return *a;
}

// Sets the flag directly instead of toggling, so a door that starts open makes no sound.
void openAtStart(Interactive& door, bool& openBool) {
  Animator& a = doorAnimator(door);
  a.setBool("opened", true);
  openBool = a.getBool("opened");
}
}  // namespace

bool toggleDoor(Interactive& door) {
  Animator& a = doorAnimator(door);
  a.setBool("opened", !a.getBool("opened"));
  AudioSource* sound = door.gameObject().get<AudioSource>();
  if (!sound) throw MissingReferenceError("missing reference AudioSource (a door sounds when it moves)");
  sound->play();
  return a.getBool("opened");
}

void Door::start() {
  if (openedStart) openAtStart(*this, openBool);
}

void Door::openDoor() {
  openBool = toggleDoor(*this);
}

void Door::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("openedStart", openedStart);
  v.field("openBool", openBool);
  v.op("openDoor", this, &Door::openDoor);
}

void DoorKey::start() {
  if (openedStart) openAtStart(*this, openBool);
}

void DoorKey::openDoor() {
  openBool = toggleDoor(*this);
}

// The use that unlocks does not open the door; the next one does. The pair's flag is set too, so
// either door then opens without the key.
void DoorKey::Interact() {
  if (key) {
    openDoor();
    return;
  }
  InventoryScript& inv = InventoryScript::instance();
  if (inv.currentIndex != kKeyItem) {
    podskazka->setActive(true);
    startRoutine(hideHint());
    return;
  }
  DoorKey& pair = *door2;
  key = true;
  pair.key = true;
  audKey->play();
  // The key stays in the lock: every key the player held goes.
  if (kKeyItem < static_cast<int>(inv.counts.size())) inv.counts[kKeyItem] = 0;
  inv.connectInventory();
  inv.clearInventory();
}

Routine DoorKey::hideHint() {
  co_await wait(kHintSeconds);
  podskazka->setActive(false);
}

void DoorKey::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("openedStart", openedStart);
  v.field("openBool", openBool);
  v.field("key", key);
  v.field("audKey", audKey);
  v.field("door2", door2);
  v.field("podskazka", podskazka);
  v.op("openDoor", this, &DoorKey::openDoor);
}

}  // namespace yolka
