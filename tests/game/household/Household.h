#pragma once
// The household stations with every reference a designer would set, in a bare
// world: no physics step and no player, so uses are plain calls and the
// inventory is set by hand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/household/Pechka.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

struct Household : TestWorld {
  Pechka* stove = nullptr;
  std::vector<GameObject*> logs;    // inside the stove
  std::vector<GameObject*> baking;  // the pies on the stove's tray
  GameObject* fire = nullptr;
  Text* woodText = nullptr;
  Image* woodBar = nullptr;
  Image* bakeBar = nullptr;
  Image* boilBar = nullptr;

  Household() {
    {
      Runtime::BuildScope scope(rt);
      buildStove();
    }
    frames(1);  // start hooks
  }

  GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent ? &parent->transform() : nullptr);
    o.setActive(false);
    return o;
  }
  Ref<GameObject> hiddenRef(const std::string& name, GameObject* parent = nullptr) {
    return hidden(name, parent);
  }
  static int shown(const std::vector<GameObject*>& row) {
    int n = 0;
    for (GameObject* o : row) n += o->activeSelf();
    return n;
  }

 private:
  void buildStove() {
    GameObject& s = rt.createObject("Stove");
    stove = &s.add<Pechka>();
    for (int k = 0; k < 29; ++k) {
      logs.push_back(&rt.createObject("Log" + std::to_string(k), &s.transform()));
      stove->drova.push_back(*logs.back());
    }
    for (int k = 0; k < 13; ++k) {
      baking.push_back(&hidden("Pie" + std::to_string(k), &s));
      stove->pirozhki.push_back(*baking.back());
    }
    fire = &hidden("Fire", &s);
    stove->koster = *fire;
    woodText = &rt.createObject("WoodText").add<Text>();
    stove->txt_Drov = *woodText;
    woodBar = &rt.createObject("WoodBar").add<Image>();
    woodBar->setFill(0.0f);
    stove->barDrov = *woodBar;
    bakeBar = &rt.createObject("BakeBar").add<Image>();
    bakeBar->setFill(0.0f);
    stove->barPechka = *bakeBar;
    boilBar = &rt.createObject("BoilBar").add<Image>();
    boilBar->setFill(0.0f);
    stove->waterBar = *boilBar;
    stove->barPechObj = hiddenRef("BakeBarObj");
    stove->podnos = hiddenRef("Tray", &s);
    stove->giveTrigger = hiddenRef("TakePies");
    stove->drovTxt = hiddenRef("Baking");
    stove->drovTxtComplete = hiddenRef("Baked");
    stove->barWaterObj = hiddenRef("BoilBarObj");
    stove->giveTriggerWater = hiddenRef("TakeTea");
    stove->chainikMesh = hiddenRef("Kettle", &s);
    stove->parMesh = hiddenRef("Steam", &s);
    stove->waterTxt = hiddenRef("Boiling");
    stove->waterTxtComplete = hiddenRef("Boiled");
    stove->podskazka = hiddenRef("HintCannot");
    stove->podskazka1 = hiddenRef("HintChop");
    stove->podskazka2 = hiddenRef("HintWater");
  }
};

}  // namespace yolka::test
