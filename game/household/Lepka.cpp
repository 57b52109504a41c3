/*
 * Turns flour into a batch of pies and hands the tray over to the stove. Interact loads flour or
 * starts sculpt, stopLepka puts the tray in the hand, and the stove then calls startBake and later
 * endBake. pirogCount has to survive from stopLepka to endBake, because the stove reads it and
 * endBake pays the pies out from it.
 */
#include "game/household/Lepka.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/household/EveryFrame.h"
#include "game/household/HandItems.h"
#include "game/household/ShowFirst.h"

namespace yolka {

void Lepka::setReachable(bool on) {
  // The box collider is what the interaction ray meets.
  BoxCollider* box = gameObject().get<BoxCollider>();
  if (!box) throw MissingReferenceError("missing BoxCollider on the dough table (the ray's target)");
  box->setEnabled(on);
}

void Lepka::Interact() {
  if (mukaTrue) {
    // With 12 pies a use still sculpts the 13th; the use after that picks up the tray.
    if (pirogCount > kLargestBatch - 1) {
      stopLepka();
    } else {
      // The table stays out of the ray's reach until sculpt ends, so a second use cannot start
      // another pie meanwhile.
      setReachable(false);
      animPodnos->play("lepka");
      startRoutine(sculpt());
    }
  } else {
    podskazka->setActive(true);
    startRoutine(hint());
  }
  // Flour in the hand loads only when none is loaded; that use sculpts nothing.
  InventoryScript& inv = InventoryScript::instance();
  if (inv.currentIndex == item::kFlour && itemCount(inv, item::kFlour) >= 1 && !mukaTrue) {
    mukaTrue = true;
    // This takes back the hint that the same use has just shown above.
    podskazka->setActive(false);
    mukaHPbar->setFill(1.0f);
    itemCount(inv, item::kFlour) -= 1;
    inv.connectInventory();
    inv.clearInventory();
  }
}

Routine Lepka::sculpt() {
  co_await wait(kSculptTime);
  mukaHPbar->addFill(-kFlourPerPie);
  // After 11 pies about 0.083 of the bag is left, above 0.05; after 12 only rounding error
  // remains, which the threshold absorbs.
  if (mukaHPbar->fill() <= kEmptyBag) mukaTrue = false;
  setReachable(true);
  pirogCount += 1;
  showFirst(pirozhki, pirogCount, "pirozhki");
}

Routine Lepka::hint() {
  co_await wait(kHintTime);
  podskazka->setActive(false);
}

void Lepka::stopLepka() {
  trayHand->setActive(true);
  setReachable(false);
  animPodnos->gameObject().setActive(false);
  trayConnect::instance().connectPirog(pirogCount);
  InventoryScript::instance().clearInventory();
  inventoryUI->setActive(false);
  buttonStop->setActive(false);
  // The stove reads this flag to accept the tray. The table stays unreachable until endBake.
  givePodnos = true;
}

void Lepka::startBake() {
  trayHand->setActive(false);
  inventoryUI->setActive(true);
  givePodnos = false;
}

void Lepka::endBake() {
  setReachable(true);
  animPodnos->gameObject().setActive(true);
  InventoryScript& inv = InventoryScript::instance();
  // The batch must be added before pirogCount is zeroed below.
  itemCount(inv, item::kPies) += pirogCount;
  inv.connectInventory();
  pirogCount = 0;
  hideAll(pirozhki);
}

void Lepka::update() {
  everyFrame(*this, warned_, [this] {
    muka->setActive(mukaTrue);
    uiMuka->setActive(mukaTrue);
    stopTrigger->setActive(pirogCount > 1);
  });
}

void Lepka::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("pirozhki", pirozhki);
  v.field("animPodnos", animPodnos);
  v.field("pirogCount", pirogCount);
  v.field("podskazka", podskazka);
  v.field("muka", muka);
  v.field("uiMuka", uiMuka);
  v.field("mukaTrue", mukaTrue);
  v.field("trayHand", trayHand);
  v.field("inventoryUI", inventoryUI);
  v.field("givePodnos", givePodnos);
  v.field("buttonStop", buttonStop);
  v.field("stopTrigger", stopTrigger);
  v.field("mukaHPbar", mukaHPbar);
  v.op("stopLepka", this, &Lepka::stopLepka);
  v.op("startBake", this, &Lepka::startBake);
  v.op("endBake", this, &Lepka::endBake);
}

}  // namespace yolka
