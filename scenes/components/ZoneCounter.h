#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace yolka {

// Counts who comes and goes through its object's trigger volumes, for scripts to read.
class ZoneCounter : public Component {
  YOLKA_COMPONENT(ZoneCounter)
 public:
  int enters = 0;
  int exits = 0;
  int inside = 0;
  std::string last;  // the object that came or went last

  void onTriggerEnter(Collider& other) override {
    ++enters;
    ++inside;
    last = other.gameObject().path();
  }
  void onTriggerExit(Collider& other) override {
    ++exits;
    inside = std::max(0, inside - 1);
    last = other.gameObject().path();
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("enters", enters);
    v.field("exits", exits);
    v.field("inside", inside);
    v.field("last", last);
  }
};

}  // namespace yolka
