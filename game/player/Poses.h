#pragma once
// What the player sees of two animation controllers: a door leaf that swings
// on its hinge by the "opened" parameter, and the camera bob by "walk" (0
// still, 1 walking, 2 sprinting).

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace yolka {

// On the door's object; turns hinge about y towards openAngle while "opened" is set.
class DoorSwing : public Component {
  YOLKA_COMPONENT(DoorSwing)
 public:
  Ref<Animator> animator;
  Ref<Transform> hinge;
  float openAngle = -100.0f;  // degrees about the hinge's up axis
  float degreesPerSecond = 240.0f;
  float angle = 0.0f;  // where the leaf is now

  void update() override;
  void reflect(Visitor& v) override;
};

// On the camera; moves it from its rest position by the bob of the current "walk".
class CameraBob : public Component {
  YOLKA_COMPONENT(CameraBob)
 public:
  Ref<Animator> animator;
  // Per "walk" value: height of the bob (metres) and steps per second.
  float walkAmplitude = 0.035f;
  float walkFrequency = 1.6f;
  float runAmplitude = 0.07f;
  float runFrequency = 2.8f;
  float blendRate = 8.0f;  // how fast the bob's size follows a change of pace
  bool on = true;          // the player's setting ("cameraBob"), read at start; off: the camera rides still

  glm::vec3 offset() const { return offset_; }

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  glm::vec3 rest_{0.0f};
  glm::vec3 offset_{0.0f};
  float phase_ = 0.0f;
  float amplitude_ = 0.0f;
  float frequency_ = 0.0f;
};

}  // namespace yolka
