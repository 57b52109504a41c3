/*
 * Keeps the game's side of a body's motion and hands changes to the physics world. A new velocity
 * reaches the simulated body at once, while forces add up in pendingForce_ until the fixed step
 * applies and clears them. After each step the world overwrites the velocities and the sleeping
 * flag, so the getters give that step's result or whatever was set since.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace yolka {
namespace {
bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  return velocity_;
}
glm::vec3 Rigidbody::angularVelocity() const {
  return angularVelocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
  if (!finite(v)) {
    logWarning("Rigidbody on " + gameObject().path() + ": a velocity that is not finite was ignored");
    return;
  }
  velocity_ = v;
  // Stays set when there is no dynamic body to push to; the value then waits for the next build or
  // fixed step.
  velocityDirty_ = true;
  if (auto* w = runtime().service<PhysicsWorld>()) w->pushVelocity(*this);
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
  if (!finite(v)) return;
  angularVelocity_ = v;
  velocityDirty_ = true;
  if (auto* w = runtime().service<PhysicsWorld>()) w->pushVelocity(*this);
}

void Rigidbody::addForce(glm::vec3 f, ForceMode mode) {
  if (!finite(f)) {
    logWarning("Rigidbody on " + gameObject().path() + ": a force that is not finite was ignored");
    return;
  }
  if (isKinematic) return;  // kinematic bodies move only by their transform
  const float m = mass > 0.0f ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += f;
      break;
    case ForceMode::Acceleration:
      // The step divides by the mass again, so it cancels: 3 m/s² at mass 2 is stored as a force
      // of 6.
      pendingForce_ += f * m;
      break;
    case ForceMode::Impulse:
      // At mass 2 an impulse of 6 adds 3 m/s.
      setVelocity(velocity_ + f / m);
      break;
    case ForceMode::VelocityChange:
      setVelocity(velocity_ + f);
      break;
  }
  sleeping_ = false;
}

bool Rigidbody::isSleeping() const {
  return sleeping_;
}

void Rigidbody::wakeUp() {
  sleeping_ = false;
  velocityDirty_ = true;
  if (auto* w = runtime().service<PhysicsWorld>()) w->pushVelocity(*this);
}

Collider* Rigidbody::collider() const {
  std::vector<Collider*> cs;
  gameObject().getAll<Collider>(cs);
  for (Collider* c : cs)
    if (c->inWorld() && !c->isTrigger) return c;
  return nullptr;
}

void Rigidbody::onEnable() {
  // Written as a negation so that NaN fails too; the world simulates such a mass as 0.001.
  if (!(mass > 0.0f) || !std::isfinite(mass))
    logWarning("Rigidbody on " + gameObject().path() + ": mass " + formatFloat(mass) +
               " is not a positive number; it moves as if it weighed 1 g");
  runtime().module<PhysicsWorld>().bodyChanged(*this);
}

void Rigidbody::onDisable() {
  // The rebuild saves the simulated velocity first, so enabling the body again resumes from it.
  if (auto* w = runtime().service<PhysicsWorld>()) w->bodyChanged(*this);
}

void Rigidbody::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("mass", mass);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("useGravity", useGravity);
  // A property, not a field, so that the switch rebuilds the colliders at once instead of at the
  // next sync.
  v.property(
      "isKinematic", [this] { return Value::boolean(isKinematic); },
      [this](const Value& x) {
        if (!x.isNumber()) return false;
        isKinematic = x.number() != 0.0;
        if (auto* w = runtime().service<PhysicsWorld>()) w->bodyChanged(*this);
        return true;
      });
  v.field("freezeRotation", freezeRotation);
  v.property("velocity", this, &Rigidbody::velocity, &Rigidbody::setVelocity);
  v.readOnly("isSleeping", [this] { return Value::boolean(sleeping_); });
  v.op("addForce", this, &Rigidbody::addForceOp);
}

}  // namespace yolka
