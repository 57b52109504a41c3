#pragma once
// A rigid body: moves the collider on its own object under gravity, forces and
// contacts, and writes the pose back to the transform after each fixed step.
// A kinematic body follows its transform and pushes dynamic ones.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace yolka {

class Collider;

enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Impulse,         // newton-seconds, applied now
  VelocityChange,  // metres per second, applied now, whatever the mass
  Acceleration,    // metres per second squared over the next fixed step, whatever the mass
};

class Rigidbody : public Component {
  YOLKA_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear damping, per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Resting bodies are put to sleep by the world; forces and velocity wake them.
  bool isSleeping() const;
  void wakeUp();
  // The collider the body moves (the first enabled solid one on this object).
  Collider* collider() const;

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  friend class PhysicsWorld;
  void addForceOp(glm::vec3 f) { addForce(f); }  // for the console: a force over the next step
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 pendingForce_{0.0f};  // summed until the next fixed step
  bool sleeping_ = false;
  bool velocityDirty_ = false;  // set by game code, pushed to the body at the next step
};

}  // namespace yolka
