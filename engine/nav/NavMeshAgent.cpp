/*
 * Passes an agent's requests on to NavWorld, which keeps the destination, the path and the crowd
 * slot. Nothing here moves the object: NavWorld::afterUpdate steps the crowd, then writes the
 * transform and velocity_ that are read back here. Queries made when there is no NavWorld service
 * answer false or zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"

namespace yolka {
namespace {
bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Value vec(glm::vec3 v) {
  return Value::vector(glm::vec4(v, 0.0f), 3);
}
}  // namespace

bool NavMeshAgent::setDestination(glm::vec3 target) {
  if (!finite(target)) {
    logWarning("NavMeshAgent on " + gameObject().path() + ": a destination that is not finite was ignored");
    return false;
  }
  // Not needed here: requestDestination stores the same point in destination_.
  glm::vec3 snapped;
  return runtime().module<NavWorld>().requestDestination(*this, target, snapped);
}

bool NavMeshAgent::hasPath() const {
  auto* w = runtime().service<NavWorld>();
  return w && w->hasPath(*this);
}

// Zero also means no destination, so it does not prove arrival by itself.
float NavMeshAgent::remainingDistance() const {
  auto* w = runtime().service<NavWorld>();
  return w ? w->remainingDistance(*this) : 0.0f;
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  auto* w = runtime().service<NavWorld>();
  return w ? w->desiredVelocity(*this) : glm::vec3(0.0f);
}

// position is the object's, not the mesh point's: with baseOffset 1, a y of 5 searches the mesh
// around y 4.
bool NavMeshAgent::warp(glm::vec3 position) {
  if (!finite(position)) return false;
  return runtime().module<NavWorld>().warp(*this, position);
}

void NavMeshAgent::resetPath() {
  if (auto* w = runtime().service<NavWorld>()) w->resetPath(*this);
}

// Only registers the agent; it gets its crowd slot in a later afterUpdate or setDestination.
void NavMeshAgent::onEnable() {
  runtime().module<NavWorld>().add(*this);
}

// The destination survives, so enabling the agent again resumes the walk.
void NavMeshAgent::onDisable() {
  if (auto* w = runtime().service<NavWorld>()) w->remove(*this);
}

void NavMeshAgent::reflect(Visitor& v) {
  Component::reflect(v);
  v.property("destination", this, &NavMeshAgent::destination, &NavMeshAgent::setDestination);
  // Plain fields suffice, as afterUpdate compares the crowd's tuning with the values last sent.
  v.field("speed", speed);
  v.field("angularSpeed", angularSpeed);
  v.field("acceleration", acceleration);
  v.field("stoppingDistance", stoppingDistance);
  v.field("radius", radius);
  v.field("height", height);
  v.field("baseOffset", baseOffset);
  v.field("isStopped", isStopped);
  v.field("updatePosition", updatePosition);
  v.field("updateRotation", updateRotation);
  v.field("avoidanceQuality", avoidanceQuality);
  v.readOnly("velocity", [this] { return vec(velocity_); });
  v.readOnly("remainingDistance", [this] { return Value::real(remainingDistance()); });
  v.readOnly("hasPath", [this] { return Value::boolean(hasPath()); });
  v.readOnly("isOnNavMesh", [this] { return Value::boolean(isOnNavMesh()); });
  v.op("warp", this, &NavMeshAgent::warpOp);
  v.op("resetPath", this, &NavMeshAgent::resetPath);
}

}  // namespace yolka
