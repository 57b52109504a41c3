#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

// The ending's one button: back to the menu (build index 0).
class EndingMenu : public Component {
  YOLKA_COMPONENT(EndingMenu)
 public:
  void toMenu() { runtime().scenes().load(0); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("toMenu", this, &EndingMenu::toMenu);
  }
};

}  // namespace yolka
