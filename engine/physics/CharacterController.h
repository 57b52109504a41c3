#pragma once
// The capsule mover: move() sweeps the capsule through the world at once,
// sliding along walls and ground, climbing steps up to stepOffset and walkable
// slopes up to slopeLimit. The capsule is a collider too: it enters trigger
// zones and creatures' volumes like any body.

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace yolka {

class CharacterController : public Collider {
  YOLKA_COMPONENT(CharacterController)
 public:
  float radius = 0.5f;
  float height = 2.0f;       // caps included
  float stepOffset = 0.3f;   // tallest ledge climbed without a jump
  float slopeLimit = 45.0f;  // degrees; steeper ground is a wall
  float skinWidth = 0.02f;   // gap kept to surfaces so the next sweep starts clear

  // Moves by motion (metres, this frame) and returns what it touched. A mover
  // that is switched off does not move.
  enum CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
  int move(glm::vec3 motion);
  // Standing on walkable ground after the last move.
  bool isGrounded() const { return grounded_; }
  // The last move's actual displacement over the frame time.
  glm::vec3 velocity() const { return velocity_; }
  int collisionFlags() const { return flags_; }

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void reflect(Visitor& v) override;

 private:
  friend class PhysicsWorld;
  void moveOp(glm::vec3 motion) { move(motion); }
  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
  int flags_ = None;
};

}  // namespace yolka
