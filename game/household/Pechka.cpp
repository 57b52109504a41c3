#include "game/household/Pechka.h"

#include <string>

#include "game/household/ShowFirst.h"

namespace yolka {

void Pechka::start() {
  startRoutine(burn());
  hideAll(drova);
}

void Pechka::showWood() {
  txt_Drov->text = std::to_string(static_cast<int>(drovaCount));
  barDrov->setFill(drovaCount / kCapacity);
}

Routine Pechka::burn() {
  while (true) {
    co_await wait(kBurnInterval);
    // With no wood nothing changes, so the fire keeps whatever it showed.
    if (drovaCount <= 0.0f) continue;
    hideAll(drova);
    drovaCount -= 1.0f;
    showWood();
    showFirst(drova, static_cast<int>(drovaCount), "drova");
    koster->setActive(drovaCount > 0.0f);
  }
}

Routine Pechka::bake() {
  while (!completeBake) {
    co_await wait(kProgressTick);
    if (drovaCount <= 0.0f) continue;
    barPechka->addFill(kProgressStep);
    if (barPechka->fill() == 1.0f) {
      completeBake = true;
      drovTxt->setActive(false);
      drovTxtComplete->setActive(true);
      giveTrigger->setActive(true);
    }
  }
}

Routine Pechka::boil() {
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

void Pechka::Interact() {}
void Pechka::givePirog() {}
void Pechka::giveTea() {}

void Pechka::reflect(Visitor& v) {
  Component::reflect(v);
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
  v.op("Interact", this, &Pechka::Interact);
  v.op("givePirog", this, &Pechka::givePirog);
  v.op("giveTea", this, &Pechka::giveTea);
}

}  // namespace yolka
