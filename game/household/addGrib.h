#pragma once
// A pickup collected by standing in its zone: a timer drains while the player
// stays (6 s at the default speed), and at empty the pickup goes and its items
// are added to the inventory. Leaving resets the timer.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/player/Door.h"

namespace yolka {

class addGrib : public Component {
  YOLKA_COMPONENT(addGrib)
 public:
  static constexpr float kStep = 0.3f;

  int id = 0;        // the inventory item to add
  int addCount = 0;  // how many
  float speed = 0.05f;
  Ref<GameObject> osnova;   // the pickup's root, destroyed when collected
  Ref<GameObject> uiTimer;  // the collecting timer on screen
  Ref<Image> img_timer;     // its fill, from 1 down to 0
  bool isTrig = false;      // the player stands in the zone

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Visitor& v) override;

 private:
  Routine collect();
};

// "mob" walking into a shut door's zone opens it.
class triggerMobDoor : public Component {
  YOLKA_COMPONENT(triggerMobDoor)
 public:
  Ref<Door> doorScript;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
