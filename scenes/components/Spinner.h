#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

// Turns its object about y, degrees per second.
class Spinner : public Component {
  YOLKA_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 45.0f;

  void update() override { transform().rotate({0.0f, degreesPerSecond * gameTime().deltaTime, 0.0f}); }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("degreesPerSecond", degreesPerSecond);
  }
};

}  // namespace yolka
