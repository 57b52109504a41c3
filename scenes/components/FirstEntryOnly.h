#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace yolka {

// A zone that works once: after the first entry of an object with the tag, its
// object is switched off at the end of that frame's updates (the other
// components of the zone have had the same entry by then). The night's
// threshold is crossed on every trip in and out of the house, and each entry
// would start another tick of the bars and reset the stove's wood.
class FirstEntryOnly : public Component {
  YOLKA_COMPONENT(FirstEntryOnly)
 public:
  std::string tag = "Player";

  void onTriggerEnter(Collider& other) override {
    if (other.gameObject().compareTag(tag)) used_ = true;
  }
  void lateUpdate() override {
    if (used_) gameObject().setActive(false);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("tag", tag);
    v.readOnly("used", [this] { return Value::boolean(used_); });
  }

 private:
  bool used_ = false;
};

}  // namespace yolka
