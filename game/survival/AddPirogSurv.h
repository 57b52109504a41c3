#pragma once
// AddPirogSurv: the pick-up zone of a spawned pie. Standing in it drains a
// progress ring every 0.3 s; when the ring is empty the pie is carried and
// its object goes. Stepping out refills the ring.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class AddPirogSurv : public Component {
  YOLKA_COMPONENT(AddPirogSurv)
 public:
  static constexpr float kTick = 0.3f;

  float speed = 0.05f;      // ring fill taken per tick
  Ref<GameObject> osnova;   // the pie's root, destroyed when collected
  Ref<GameObject> uiTimer;  // the ring's display
  Ref<Image> img_timer;     // the ring
  bool isTrig = false;      // the player stands in the zone

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  void reflect(Visitor& v) override;

 private:
  Routine sborTimer();
};

}  // namespace yolka
