#pragma once

#include <glm/geometric.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OnScreenStick.h"

namespace yolka {

// Walks the main camera over the ground by the stick, in the camera's own heading.
class CameraStickMover : public Component {
  YOLKA_COMPONENT(CameraStickMover)
 public:
  Ref<OnScreenStick> stick;
  float speed = 4.0f;  // metres per second at full push

  void update() override {
    const glm::vec2 v = stick->value();
    if (v == glm::vec2(0.0f)) return;
    GameObject* cam = runtime().findWithTag("MainCamera");
    if (!cam) return;
    Transform& t = cam->transform();
    glm::vec3 forward = t.forward(), right = t.right();
    forward.y = right.y = 0.0f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    t.setPosition(t.position() + (right * v.x + forward * v.y) * speed * gameTime().deltaTime);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("stick", stick);
    v.field("speed", speed);
  }
};

}  // namespace yolka
