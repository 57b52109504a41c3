#pragma once
// Scene queries: ray casts and sphere overlaps against the colliders of the
// current runtime's physics world.
//
//   RaycastHit hit;
//   if (Physics::raycast(eye, forward, hit, 3.0f)) use(hit.collider->gameObject());

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace yolka {

class Collider;
class GameObject;

// Layer 2 is skipped by default queries, so a designer can make a volume invisible to rays.
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The object of the collider's rigid body when it has one, else null.
  GameObject* rigidbodyObject = nullptr;

  // The object a hit stands for: the rigid body's object, else the collider's.
  GameObject* gameObject() const;
};

namespace Physics {

// A ray from origin along direction (need not be unit length). Rays that start
// inside a collider do not hit it.
bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
             uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// Against one collider alone, whatever its layer; false when it is not in the world.
bool raycast(const Collider& collider, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
             float maxDistance = INFINITY);

// True when a sphere overlaps any collider on layerMask. Triggers are ignored
// unless asked for: a ground check must not stand on a trigger zone.
bool checkSphere(glm::vec3 centre, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
// Appends the colliders a sphere overlaps, in creation order; returns how many.
int overlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out,
                  uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

// The global setting: whether ray casts see triggers (on by default).
bool queriesHitTriggers();
void setQueriesHitTriggers(bool on);

glm::vec3 gravity();
void setGravity(glm::vec3 g);

}  // namespace Physics
}  // namespace yolka
