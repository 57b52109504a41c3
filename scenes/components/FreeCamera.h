#pragma once

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"

namespace yolka {

// A first-person fly camera. The desktop front end writes the inputs each
// frame: moveInput (x strafe, y rise, z forward, each -1..1), lookInput
// (mouse motion in pixels), fastInput (run).
class FreeCamera : public Component {
  YOLKA_COMPONENT(FreeCamera)
 public:
  float speed = 6.0f;
  float fastMultiplier = 3.0f;
  float lookSensitivity = 0.12f;  // degrees per pixel
  float eyeHeight = 1.7f;
  float yaw = 0.0f;
  float pitch = 8.0f;
  glm::vec3 moveInput{0.0f};
  glm::vec2 lookInput{0.0f};
  bool fastInput = false;

  void update() override {
    const float dt = gameTime().unscaledDeltaTime;
    yaw += lookInput.x * lookSensitivity;
    pitch = std::clamp(pitch + lookInput.y * lookSensitivity, -85.0f, 85.0f);
    lookInput = glm::vec2(0.0f);
    transform().setEulerAngles({pitch, yaw, 0.0f});
    glm::vec3 forward = transform().forward(), right = transform().right();
    glm::vec3 move = right * moveInput.x + forward * moveInput.z + glm::vec3(0, 1, 0) * moveInput.y;
    if (glm::dot(move, move) > 1.0f) move = glm::normalize(move);
    glm::vec3 p = transform().position() + move * speed * (fastInput ? fastMultiplier : 1.0f) * dt;
    // Never under the snow.
    if (Terrain* t = Terrain::activeTerrain()) p.y = std::max(p.y, t->sampleHeight(p) + eyeHeight * 0.5f);
    transform().setPosition(p);
  }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("speed", speed);
    v.field("fastMultiplier", fastMultiplier);
    v.field("lookSensitivity", lookSensitivity);
    v.field("yaw", yaw);
    v.field("pitch", pitch);
    v.field("moveInput", moveInput);
    v.field("lookInput", lookInput);
    v.field("fastInput", fastInput);
  }
};

}  // namespace yolka
