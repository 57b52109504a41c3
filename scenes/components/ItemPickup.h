#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/player/InventoryScript.h"

namespace yolka {

// Walk over it to pick it up: adds count of item to the hand inventory and goes.
class ItemPickup : public Component {
  YOLKA_COMPONENT(ItemPickup)
 public:
  int item = 0;
  int count = 1;

  void onTriggerEnter(Collider& other) override {
    if (taken_ || !other.gameObject().compareTag("Player")) return;
    taken_ = true;
    InventoryScript::instance().addInventory(item, count);
    runtime().destroy(gameObject());
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("item", item);
    v.field("count", count);
  }

 private:
  bool taken_ = false;
};

}  // namespace yolka
