#pragma once
// Doors: toggled by use, swinging through the animation parameter "opened".
// A DoorKey stays locked until the key is in the hand; unlocking it unlocks its
// pair as well.

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/Interactive.h"

namespace yolka {

class Door : public Interactive {
  YOLKA_COMPONENT(Door)
 public:
  bool openedStart = false;
  bool openBool = false;  // "opened" after the last change

  void Interact() override { openDoor(); }
  void openDoor();

  void start() override;
  void reflect(Visitor& v) override;
};

class DoorKey : public Interactive {
  YOLKA_COMPONENT(DoorKey)
 public:
  static constexpr int kKeyItem = 7;
  static constexpr float kHintSeconds = 2.0f;

  bool openedStart = false;
  bool openBool = false;
  bool key = false;  // unlocked
  Ref<AudioSource> audKey;
  Ref<DoorKey> door2;
  Ref<GameObject> podskazka;

  void Interact() override;
  void openDoor();

  void start() override;
  void reflect(Visitor& v) override;

 private:
  Routine hideHint();
};

// The toggle both kinds share: flips "opened", sounds, and mirrors the result.
bool toggleDoor(Interactive& door);

}  // namespace yolka
