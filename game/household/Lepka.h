#pragma once
// The dough table. A bag of flour is loaded with one use, then each use sculpts
// one pie onto the tray (1 s, the table busy meanwhile); a bag makes twelve.
// At 13 pies, or at the stop control, the tray goes into the hand and the
// inventory bar is hidden until the stove takes it; the baked batch comes back
// into the inventory as pies.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"
#include "game/player/Interactive.h"

namespace yolka {

class Lepka : public Interactive, public Shared<Lepka> {
  YOLKA_COMPONENT(Lepka)
 public:
  static constexpr float kFlourPerPie = 0.083333336f;  // a twelfth of the bag
  static constexpr float kEmptyBag = 0.05f;            // at or below: the bag is used up
  static constexpr int kLargestBatch = 13;
  static constexpr float kSculptTime = 1.0f;
  static constexpr float kHintTime = 3.0f;

  std::vector<Ref<GameObject>> pirozhki;  // on the table's tray: at least 13
  Ref<Animator> animPodnos;               // the table's tray; state "lepka" is the sculpting
  int pirogCount = 0;
  Ref<GameObject> podskazka;  // no flour loaded
  Ref<GameObject> muka;       // the flour on the table
  Ref<GameObject> uiMuka;     // the flour bar's object
  bool mukaTrue = false;
  Ref<GameObject> trayHand;     // the tray in the player's hand
  Ref<GameObject> inventoryUI;  // the inventory bar
  bool givePodnos = false;      // the player carries the tray to the stove
  Ref<GameObject> buttonStop;
  Ref<GameObject> stopTrigger;  // offered once the batch has 2 pies
  Ref<Image> mukaHPbar;         // flour left in the loaded bag

  void Interact() override;
  void stopLepka();
  void startBake();
  void endBake();

  void update() override;
  void reflect(Visitor& v) override;

 private:
  Routine sculpt();
  Routine hint();
  void setReachable(bool on);
  bool warned_ = false;
};

}  // namespace yolka
