#pragma once
// InventoryScript: the player's counts per item kind and the item in the hand.
// Tapping a slot puts its item in the hand (its model shows, its frame turns
// red, the throw button shows for throwable items). Stations change counts
// directly and then refresh the slots; pickups add through addInventory.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/core/Template.h"
#include "engine/ui/Graphic.h"
#include "game/player/FirstPersonController.h"  // the controller handle needs the whole type

namespace yolka {

class RockDrop;

// The fixed item indices of the counts.
namespace item {
inline constexpr int kLog = 0;        // chopped at the block
inline constexpr int kFirewood = 1;   // burnt in the stove
inline constexpr int kFlour = 2;      // sculpted at the dough table
inline constexpr int kPies = 3;       // throwable
inline constexpr int kThrowable = 4;  // a stone; throwable
inline constexpr int kKettle = 5;
inline constexpr int kMugs = 6;  // tea; throwable
inline constexpr int kKey = 7;
inline constexpr int kCount = 8;
inline constexpr int kEmptyHand = 99;

inline constexpr bool isThrowable(int index) {
  return index == kPies || index == kThrowable || index == kMugs;
}
}  // namespace item

class InventoryScript : public Component, public Shared<InventoryScript> {
  YOLKA_COMPONENT(InventoryScript)
 public:
  static constexpr glm::vec4 kFrameWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kFrameRed{1.0f, 0.0f, 0.0f, 1.0f};

  std::vector<int> counts = std::vector<int>(item::kCount, 0);
  int currentIndex = item::kEmptyHand;
  std::vector<Ref<Image>> imgs;        // slot icons, shown while the count is above 0
  std::vector<Ref<Image>> imgsColors;  // slot frames
  std::vector<Ref<Text>> txts;         // the counts
  std::vector<Ref<GameObject>> handObj;
  std::vector<Template> hitPrefabs;  // what the throw button throws, per item
  Ref<RockDrop> hit;
  Ref<GameObject> hitButton;
  Ref<AudioSource> audInvSelect;
  Ref<AudioSource> audUse;
  Ref<Animator> useAnim;
  Ref<FirstPersonController> controller;
  bool water = false;  // the kettle holds water
  Ref<GameObject> iconNoWater;

  void selectObjectHand(int index);
  void clearInventory();
  void connectInventory();
  void addInventory(int index, int add);
  void useSound();

  // The count of an item; 0 for an index outside the counts.
  int count(int index) const;

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  // A slot index that the arrays do not cover is a scene error: logged, refused.
  bool checkIndex(int index, const char* what) const;
};

// RockDrop: the thrower behind the throw button. It throws a copy of bullet
// from point, along point's forward axis.
class RockDrop : public Component, public Shared<RockDrop> {
  YOLKA_COMPONENT(RockDrop)
 public:
  Template bullet;
  Ref<GameObject> point;
  float SpeedAim = 0.0f;  // force of the throw, applied over one fixed step
  Ref<AudioSource> aud;
  int index = 0;

  static RockDrop* inctance() { return tryInstance(); }

  void drop();
  void reflect(Visitor& v) override;
};

// trayConnect: the pies on the tray the player carries from the dough table.
class trayConnect : public Component, public Shared<trayConnect> {
  YOLKA_COMPONENT(trayConnect)
 public:
  std::vector<Ref<GameObject>> pirozhki;

  // Shows the first n pies; more than the tray holds is a scene error.
  void connectPirog(int n);
  void reflect(Visitor& v) override;
};

// podbor: hides its objects when the player walks into its trigger.
class podbor : public Component {
  YOLKA_COMPONENT(podbor)
 public:
  std::vector<Ref<GameObject>> obj;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// FlashLight: the torch switch.
class FlashLight : public Component {
  YOLKA_COMPONENT(FlashLight)
 public:
  Ref<GameObject> sLight;

  void flashLight();
  void reflect(Visitor& v) override;
};

}  // namespace yolka
