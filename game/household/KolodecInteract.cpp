/*
 * Using the well either fills the held kettle or shows a hint; both branches change the scene at
 * once and leave a timed routine to change it back.
 */
#include "game/household/KolodecInteract.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "game/household/HandItems.h"

namespace yolka {

void KolodecInteract::Interact() {
  InventoryScript& inv = InventoryScript::instance();
  if (itemCount(inv, item::kKettle) >= 1 && inv.currentIndex == item::kKettle) {
    chainikAnim->setActive(true);
    chainikObj->setActive(false);
    // fill waits a second before it swaps the two kettle objects back.
    startRoutine(fill());
  } else {
    startRoutine(hint());
    // hint begins with its wait, so starting it before the text is shown does not hide the text
    // early.
    textPods->setActive(true);
  }
}

Routine KolodecInteract::fill() {
  co_await wait(kFillTime);
  InventoryScript::instance().water = true;
  AudioSource* sound = gameObject().get<AudioSource>();
  if (!sound) throw MissingReferenceError("missing AudioSource on the well (the filling sound)");
  sound->play();
  chainikAnim->setActive(false);
  chainikObj->setActive(true);
}

Routine KolodecInteract::hint() {
  co_await wait(kHintTime);
  textPods->setActive(false);
}

void KolodecInteract::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("chainikAnim", chainikAnim);
  v.field("chainikObj", chainikObj);
  v.field("textPods", textPods);
}

}  // namespace yolka
