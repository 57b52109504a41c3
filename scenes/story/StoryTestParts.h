#pragma once
// Small pieces of story-test that only the test yard needs.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace yolka {

// Walk over it to pick it up: adds count of item to the hand inventory and goes.
class TestPickup : public Component {
  YOLKA_COMPONENT(TestPickup)
 public:
  int item = 0;
  int count = 1;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;

 private:
  bool taken_ = false;
};

}  // namespace yolka
