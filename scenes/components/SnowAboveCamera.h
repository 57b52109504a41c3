/*
 * Each lateUpdate puts its object height units above the main camera, after that frame's updates
 * have moved the camera; without a main camera it stays put.
 */
#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace yolka {

// Keeps the snowfall emitter above the main camera.
class SnowAboveCamera : public Component {
  YOLKA_COMPONENT(SnowAboveCamera)
 public:
  float height = 4.0f;
  void lateUpdate() override {
    if (Camera* c = Camera::main())
      transform().setPosition(c->transform().position() + glm::vec3(0, height, 0));
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("height", height);
  }
};

}  // namespace yolka
