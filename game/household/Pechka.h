#pragma once
// The stove. Its fire eats one unit of wood every 6 s; baking and boiling
// advance a tenth a second, but only while there is wood. What a use does
// depends on the item in the hand and on whether the player carries the tray
// of sculpted pies from the dough table.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/player/Interactive.h"

namespace yolka {

class InventoryScript;
class Lepka;

class Pechka : public Interactive {
  YOLKA_COMPONENT(Pechka)
 public:
  static constexpr float kCapacity = 28.0f;  // the wood bar's denominator and the acceptance limit
  static constexpr float kBurnInterval = 6.0f;
  static constexpr float kProgressTick = 1.0f;
  static constexpr float kProgressStep = 0.1f;
  static constexpr float kHintTime = 3.0f;
  static constexpr int kTeaMugs = 5;

  std::vector<Ref<GameObject>> drova;  // the logs inside, one per unit: at least 29
  float drovaCount = 0.0f;             // whole units
  Ref<GameObject> koster;              // the fire
  Ref<Text> txt_Drov;
  Ref<Image> barDrov;
  Ref<Image> barPechka;
  Ref<GameObject> barPechObj;
  Ref<GameObject> podnos;                 // the tray inside
  std::vector<Ref<GameObject>> pirozhki;  // the pies on it: at least 13
  Ref<GameObject> giveTrigger;
  Ref<GameObject> drovTxt;
  Ref<GameObject> drovTxtComplete;
  Ref<GameObject> barWaterObj;
  Ref<Image> waterBar;
  Ref<GameObject> giveTriggerWater;
  Ref<GameObject> chainikMesh;
  Ref<GameObject> parMesh;  // steam
  Ref<GameObject> waterTxt;
  Ref<GameObject> waterTxtComplete;
  Ref<GameObject> podskazka;   // the hand holds something the stove cannot use
  Ref<GameObject> podskazka1;  // an unchopped log
  Ref<GameObject> podskazka2;  // the kettle without water
  bool completeBake = false;
  bool completeWater = false;

  void start() override;
  void Interact() override;
  void givePirog();
  void giveTea();

  void reflect(Visitor& v) override;

 private:
  Routine burn();
  Routine bake();
  Routine boil();
  Routine hint();
  void showWood();
  void putWood(InventoryScript& inv);
  void putTray(Lepka& table);
  void putKettle(InventoryScript& inv);
};

}  // namespace yolka
