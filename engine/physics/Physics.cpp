/*
 * Forwards the scene queries and global settings to the physics world of the current runtime,
 * looked up afresh on each call, so no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace yolka {

// A hit on a child collider of a body gives the body's object; a hit never filled in gives null.
GameObject* RaycastHit::gameObject() const {
  if (rigidbodyObject) return rigidbodyObject;
  return collider ? &collider->gameObject() : nullptr;
}

namespace Physics {

bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers) {
  return PhysicsWorld::current().raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool raycast(const Collider& collider, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
             float maxDistance) {
  return PhysicsWorld::current().raycast(collider, origin, direction, hit, maxDistance);
}

// With no list passed, only the count comes back; a radius that is zero, negative or not finite
// gives false.
bool checkSphere(glm::vec3 centre, float radius, uint32_t layerMask, QueryTriggers triggers) {
  return PhysicsWorld::current().overlapSphere(centre, radius, nullptr, layerMask, triggers) > 0;
}

int overlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                  QueryTriggers triggers) {
  return PhysicsWorld::current().overlapSphere(centre, radius, &out, layerMask, triggers);
}

bool queriesHitTriggers() {
  return PhysicsWorld::current().queriesHitTriggers;
}
void setQueriesHitTriggers(bool on) {
  PhysicsWorld::current().queriesHitTriggers = on;
}
glm::vec3 gravity() {
  return PhysicsWorld::current().gravity();
}
// Bodies that use gravity take the new value, and wake, at the next fixed step.
void setGravity(glm::vec3 g) {
  PhysicsWorld::current().setGravity(g);
}

}  // namespace Physics
}  // namespace yolka
