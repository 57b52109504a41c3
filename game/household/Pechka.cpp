/*
 * Runs a wood fire and two timed jobs on it, baking and boiling. Interact sorts a use by held item
 * and tray, and putTray or putKettle starts the matching routine. That routine fills its bar while
 * wood lasts, then shows the trigger object for collecting, and givePirog or giveTea clears the
 * stove and returns the goods. burn runs from start onwards and shares drovaCount with both jobs,
 * so an empty stove pauses them without losing progress.
 */
#include "game/household/Pechka.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/economy/MoneyController.h"
#include "game/household/HandItems.h"
#include "game/household/Lepka.h"
#include "game/household/ShowFirst.h"

namespace yolka {

void Pechka::start() {
  startRoutine(burn());
  hideAll(drova);
}

void Pechka::showWood() {
  // 14 units show as "14" and half a bar.
  txt_Drov->text = std::to_string(static_cast<int>(drovaCount));
  barDrov->setFill(drovaCount / kCapacity);
}

Routine Pechka::burn() {
  while (true) {
    co_await wait(kBurnInterval);
    // With no wood nothing changes, so the fire keeps whatever it showed.
    if (drovaCount <= 0.0f) continue;
    // The count shrinks here, so the logs are hidden before the remaining ones are shown; putWood,
    // where it grows, does without this.
    hideAll(drova);
    drovaCount -= 1.0f;
    showWood();
    showFirst(drova, static_cast<int>(drovaCount), "drova");
    // Going from 1 unit to 0 puts the fire out.
    koster->setActive(drovaCount > 0.0f);
  }
}

Routine Pechka::bake() {
  while (!completeBake) {
    co_await wait(kProgressTick);
    if (drovaCount <= 0.0f) continue;
    barPechka->addFill(kProgressStep);
    // The exact comparison depends on the fill being capped at 1, because ten float steps of 0.1
    // add up to slightly more.
    if (barPechka->fill() == 1.0f) {
      completeBake = true;
      drovTxt->setActive(false);
      drovTxtComplete->setActive(true);
      giveTrigger->setActive(true);
    }
  }
}

Routine Pechka::boil() {
  // The flag is both the loop's condition and its result, so putKettle must clear it before
  // starting this routine.
  while (!completeWater) {
    co_await wait(kProgressTick);
    if (drovaCount <= 0.0f) continue;
    waterBar->addFill(kProgressStep);
    if (waterBar->fill() == 1.0f) {
      completeWater = true;
      waterTxt->setActive(false);
      waterTxtComplete->setActive(true);
      giveTriggerWater->setActive(true);
      parMesh->setActive(true);
    }
  }
}

Routine Pechka::hint() {
  co_await wait(kHintTime);
  // Whichever hint routine ends first hides them all.
  podskazka->setActive(false);
  podskazka1->setActive(false);
  podskazka2->setActive(false);
}

void Pechka::Interact() {
  InventoryScript& inv = InventoryScript::instance();
  const int i = inv.currentIndex;
  // Item and tray are read once, up front. putWood may empty the hand and putTray clears
  // givePodnos, yet the tests below go by what held when the use began.
  const bool tray = Lepka::instance().givePodnos;
  // With the tray carried, an item the stove cannot use brings no hint and the tray goes in. With
  // the kettle in hand as well, one use places both.
  if (i == item::kFirewood) {
    putWood(inv);  // then on to the tray, which the player cannot carry with wood in hand
  } else if (i != item::kKettle && !tray) {
    (i == item::kLog ? podskazka1 : podskazka)->setActive(true);
    startRoutine(hint());
    return;
  }
  if (tray) putTray(Lepka::instance());
  if (i == item::kKettle) putKettle(inv);
}

void Pechka::putWood(InventoryScript& inv) {
  // The limit is tested before adding, so the stove takes a 29th log; the bar is full from 28.
  if (drovaCount > kCapacity || itemCount(inv, item::kFirewood) < 1) return;
  // The count test above keeps this from taking the item below zero.
  takeOne(inv, item::kFirewood);
  drovaCount += 1.0f;
  showWood();
  // Lit here at once, since burn would get to it only at its next 6 s step.
  koster->setActive(true);
  showFirst(drova, static_cast<int>(drovaCount), "drova");
}

void Pechka::putTray(Lepka& table) {
  // Cleared before bake starts: left true from the last batch, it would end the routine's loop at
  // once.
  completeBake = false;
  startRoutine(bake());
  table.startBake();
  drovTxt->setActive(true);
  drovTxtComplete->setActive(false);
  podnos->setActive(true);
  barPechObj->setActive(true);
  barPechka->setFill(0.0f);
  // startBake leaves pirogCount alone, so the batch size is still there to show.
  showFirst(pirozhki, table.pirogCount, "pirozhki");
}

void Pechka::putKettle(InventoryScript& inv) {
  if (!inv.water) {
    podskazka2->setActive(true);
    startRoutine(hint());
    return;
  }
  completeWater = false;
  chainikMesh->setActive(true);
  barWaterObj->setActive(true);
  waterTxt->setActive(true);
  waterTxtComplete->setActive(false);
  inv.water = false;
  // The kettle leaves the inventory while it boils; giveTea sets the count back to 1.
  itemCount(inv, item::kKettle) = 0;
  inv.connectInventory();
  inv.clearInventory();
  // The boil bar is not reset here: giveTea resets it.
  startRoutine(boil());
}

void Pechka::givePirog() {
  podnos->setActive(false);
  barPechka->setFill(0.0f);
  barPechObj->setActive(false);
  giveTrigger->setActive(false);
  // Moves the batch into the inventory, zeroes the table's count and makes the table reachable
  // again.
  Lepka::instance().endBake();
  // The same pay whatever the batch.
  MoneyController::instance().updateMoney();
}

void Pechka::giveTea() {
  // Without this reset the next boil would start from the full bar.
  waterBar->setFill(0.0f);
  InventoryScript& inv = InventoryScript::instance();
  itemCount(inv, item::kKettle) = 1;  // back empty: water stays false
  itemCount(inv, item::kMugs) += kTeaMugs;
  inv.connectInventory();
  giveTriggerWater->setActive(false);
  parMesh->setActive(false);
  chainikMesh->setActive(false);
  barWaterObj->setActive(false);
}

void Pechka::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("drova", drova);
  v.field("drovaCount", drovaCount);
  v.field("koster", koster);
  v.field("txt_Drov", txt_Drov);
  v.field("barDrov", barDrov);
  v.field("barPechka", barPechka);
  v.field("barPechObj", barPechObj);
  v.field("podnos", podnos);
  v.field("pirozhki", pirozhki);
  v.field("giveTrigger", giveTrigger);
  v.field("drovTxt", drovTxt);
  v.field("drovTxtComplete", drovTxtComplete);
  v.field("barWaterObj", barWaterObj);
  v.field("waterBar", waterBar);
  v.field("giveTriggerWater", giveTriggerWater);
  v.field("chainikMesh", chainikMesh);
  v.field("parMesh", parMesh);
  v.field("waterTxt", waterTxt);
  v.field("waterTxtComplete", waterTxtComplete);
  v.field("podskazka", podskazka);
  v.field("podskazka1", podskazka1);
  v.field("podskazka2", podskazka2);
  v.field("completeBake", completeBake);
  v.field("completeWater", completeWater);
  v.op("givePirog", this, &Pechka::givePirog);
  v.op("giveTea", this, &Pechka::giveTea);
}

}  // namespace yolka
