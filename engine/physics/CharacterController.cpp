/*
 * Filters a requested motion and hands it to the physics world, which does the sweep and is a
 * friend so that it can store the results. The shape and bounds are derived from the public fields
 * at each call, so edits to them show up there at once.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace yolka {

int CharacterController::move(glm::vec3 motion) {
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    logWarning("CharacterController on " + gameObject().path() + ": a motion that is not finite was ignored");
    // The earlier flags, velocity and grounded state all stay as they were.
    return flags_;
  }
  if (!inWorld()) {
    // Switched off (a caught walker, say): it stays put rather than walk through walls.
    velocity_ = glm::vec3(0.0f);
    grounded_ = false;
    flags_ = None;
    return flags_;
  }
  return runtime().module<PhysicsWorld>().moveCharacter(*this, motion);
}

ColliderShape CharacterController::shape() const {
  // Keeps the capsule valid for any field values: radius 0.5 with height 0.6 gives height 1.0, a
  // plain sphere.
  const float r = std::max(std::abs(radius), 0.01f);
  return {ColliderShape::Kind::Capsule, glm::vec3(0.0f), r, std::max(std::abs(height), 2.0f * r), 0};
}

Bounds CharacterController::localBounds() const {
  const ColliderShape s = shape();
  return {center, glm::vec3(s.radius, s.height * 0.5f, s.radius)};
}

void CharacterController::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
  v.field("height", height);
  v.field("stepOffset", stepOffset);
  v.field("slopeLimit", slopeLimit);
  v.field("skinWidth", skinWidth);
  v.readOnly("isGrounded", [this] { return Value::boolean(grounded_); });
  v.readOnly("velocity", [this] { return Value::vector(glm::vec4(velocity_, 0.0f), 3); });
  v.op("move", this, &CharacterController::moveOp);
}

}  // namespace yolka
