#pragma once
// The physics module: one world per runtime (Runtime::module<PhysicsWorld>()).
// Each fixed step it moves kinematic colliders to their transforms, applies
// the forces gathered since the last step, steps the bodies, writes their poses
// back and then hands out trigger enter / leave events, leaves first, each in
// creation order of the two colliders. Components reach it through their own
// headers; the back-end stays behind this one.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"
#include "engine/physics/Physics.h"

namespace yolka {

class Runtime;
class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current runtime's world.
  static PhysicsWorld& current();

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(glm::vec3 g);
  bool queriesHitTriggers = true;

  // Colliders on layers a and b pass through each other's trigger volumes
  // unnoticed: no overlap is looked for, no enter or leave is sent. For crowds
  // whose members need not meet (a pair test per two of them grows with the
  // square of their number). Kept across scene loads, like the layers.
  void ignoreLayerTriggers(int a, int b, bool ignore = true);
  bool layerTriggersIgnored(int a, int b) const;

  bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
               QueryTriggers triggers);
  bool raycast(const Collider& c, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance);
  int overlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>* out, uint32_t layerMask,
                    QueryTriggers triggers);

  // Colliders in the world, in creation order (for the dump and the navigation bake).
  void colliders(std::vector<Collider*>& out) const;
  size_t colliderCount() const;
  // Trigger pairs overlapping after the last step.
  size_t overlapCount() const;

  // Called by the components.
  void add(Collider& c);
  void remove(Collider& c);
  void shapeChanged(Collider& c);   // rebuilt now, staying in its trigger zones
  void bodyChanged(Rigidbody& rb);  // enabled, disabled or switched kinematic
  void pushVelocity(Rigidbody& rb);
  int moveCharacter(CharacterController& cc, glm::vec3 motion);
  void colliderDestroyed(Collider& c);

  // Brings shapes and transform-driven colliders up to date: at the start of
  // each frame and fixed step, and before the first query of a frame.
  void sync();

  void frameBegin() override;
  void fixedStep() override;
  void sceneUnloaded() override;

 private:
  void syncForQuery();

  struct Impl;
  Runtime& rt_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t layerMeets_[32];  // bit b of entry a: layers a and b meet
  std::unique_ptr<Impl> impl_;
};

}  // namespace yolka
