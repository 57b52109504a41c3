#pragma once
// Ghost: Dovan's flight about his home (this component's object). He wanders
// between random points within flyingRadius of home and homes in on the player
// whenever the player is within attackRadius of home. The story controller
// retunes the radii and the speed every second from the thirst bar.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

class Ghost : public Component {
  YOLKA_COMPONENT(Ghost)
 public:
  float ghostSpeed = 2.0f;  // forward speed, units per second
  float rotationSpeed = 1.0f;
  float flyingRadius = 5.0f;
  float attackRadius = 10.0f;
  glm::vec2 nextPointTime{0.0f, 0.0f};  // (min, max) seconds between wander points
  Ref<GameObject> ghost;                // the flying body; another object than home
  float timer = 0.0f;
  Ref<GameObject> ghostPoint;  // steering target, a child of home
  Ref<GameObject> player;      // tag "Player1"

  void awake() override;
  void update() override;

  // A point of the cube [-r, r]^3 clipped to the ball: outside ones land on the sphere.
  static glm::vec3 clipToBall(glm::vec3 p, float radius);

  void reflect(Visitor& v) override;

 private:
  void newWanderPoint();
  void steer(float dt);
};

}  // namespace yolka
