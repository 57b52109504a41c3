/*
 * Stores a pose relative to the parent and derives the world pose from it on demand. Setters write
 * local values and flag the subtree; the next world read recomputes through the parents and caches
 * the result. World-space setters first convert into the parent's space, so local values remain
 * the only source. Parent and child links are kept on both sides and change together in setParent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SpareBuffers.h"

namespace yolka {

glm::quat Transform::fromEuler(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, the z turn comes first, then x, then y; toEuler depends on this order.
  return qy * qx * qz;
}

glm::vec3 Transform::toEuler(glm::quat q) {
  // Inverse of qy * qx * qz: read the angles off the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the forward column (col 2) and the up / right columns.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // 0.9999 is reached within about 0.8 degrees of straight up or down. There y and z turn about
  // nearly the same axis, so only their combination can be read.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int k = 0; k < 3; ++k) {
    // Brings negative angles into 0 to 360: -30 becomes fmod(330, 360) = 330, while 30 becomes
    // fmod(390, 360) = 30.
    deg[k] = std::fmod(deg[k] + 360.0f, 360.0f);
    if (deg[k] >= 359.9995f) deg[k] = 0.0f;  // keep 360 - tiny out of the readings
  }
  return deg;
}

using ChildList = std::vector<Transform*>;

Transform::~Transform() {
  // The list does not own the children: only the pointers are dropped here, and the buffer goes to
  // the bank.
  detail::SpareBuffers<ChildList>::keep(children_);
}

// Leaves never take a buffer; the first child of a parent takes a kept one.
void Transform::addChild(Transform& c) {
  detail::SpareBuffers<ChildList>::take(children_);
  // Room for a few at once, so a kept buffer seldom has to grow for the next parent.
  if (children_.capacity() == 0) children_.reserve(4);
  // This is only the parent's side of the link; setParent sets the child's parent_ itself.
  children_.push_back(&c);
}

void Transform::markDirty() {
  // The shortcut holds because refreshing a child refreshes its parent first, so a clean transform
  // never sits below a dirty one.
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(glm::vec3 s) {
  localScale_ = s;
  markDirty();
}
glm::vec3 Transform::localEulerAngles() const {
  return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 d) {
  setLocalRotation(fromEuler(d));
}

// The world matrix, rotation and scale, recomputed only after this transform or
// one above it changed (markDirty reaches every child).
void Transform::refresh() const {
  // Scale applies first, then rotation, then translation, so the local position is not affected by
  // the transform's own scale or rotation.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    // This call has to come first: it refreshes the parent, whose cached rotation and scale the
    // next two lines read directly.
    world_ = parent_->localToWorld() * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // A product per axis, which cannot express the shear that a rotated child gets under an
    // unevenly scaled parent; the matrix does contain it.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) refresh();
  return world_;
}

glm::mat4 Transform::worldToLocal() const {
  // The inverse is not cached, so each call computes it again.
  return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorld()[3]);
}
glm::quat Transform::rotation() const {
  if (dirty_) refresh();
  return worldRotation_;
}
glm::vec3 Transform::lossyScale() const {
  if (dirty_) refresh();
  return worldScale_;
}

void Transform::setPosition(glm::vec3 p) {
  setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}
void Transform::setRotation(glm::quat q) {
  // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const {
  return toEuler(rotation());
}
void Transform::setEulerAngles(glm::vec3 d) {
  setRotation(fromEuler(d));
}
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Transform::transformDirection(glm::vec3 d) const {
  return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::translate(glm::vec3 delta, bool worldSpace) {
  // A local delta is turned but not scaled: after a 90 degree turn about y, (0, 0, 1) moves the
  // object by (1, 0, 0) in the world.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, bool worldSpace) {
  const glm::quat r = fromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  // An axis of almost no length has no direction to normalize, so the call does nothing.
  if (glm::dot(axis, axis) < 1e-12f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point, then turns the object by the same amount. Around the origin,
  // 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // quatLookAtLH is undefined for a direction parallel to up: pick another up.
  glm::vec3 up = glm::normalize(worldUp);
  // Looking along (0, 1, 0) with y as up gives a dot of 1; dir.z is 0, so z becomes the up. The x
  // axis serves when dir itself runs close to z.
  if (std::abs(glm::dot(dir, up)) > 0.9999f)
    up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // The world pose must be read before the link changes, since afterwards it would be computed
  // under the new parent.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  detail::structureChanged();
  if (parent_) parent_->addChild(*this);
  // markDirty stops at a flag already set, so the flag is cleared to make the walk reach the whole
  // subtree.
  dirty_ = false;
  markDirty();
  // Otherwise the local values stay as they are and the object takes its place relative to the new
  // parent.
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale per axis: a world scale of 2 under a parent of 4 becomes 0.5.
    // An axis where the parent's scale is zero takes the world value undivided.
    setLocalScale(
        glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
  }
  // Told last, when links and pose are both settled.
  gameObject().onParentChanged();
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    // For "Arm/Hand" the first pass looks for "Arm" and leaves "Hand"; the second finds no slash,
    // takes the rest as the name and empties the path. The first child of a matching name is
    // followed, with no return to a later namesake.
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and gives null, as does a name that is not found.
  return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::reflect(Visitor& v) {
  // No "enabled" here: a transform is always on.
  v.property("localPosition", this, &Transform::localPosition, &Transform::setLocalPosition);
  // Writes go through the setters, so they flag the subtree like any other change.
  v.property("localEulerAngles", this, &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
  v.property("localScale", this, &Transform::localScale, &Transform::setLocalScale);
  v.property("position", this, &Transform::position, &Transform::setPosition);
  v.property("eulerAngles", this, &Transform::eulerAngles, &Transform::setEulerAngles);
  v.readOnly("forward", [this] { return Value::vector(glm::vec4(forward(), 0), 3); });
  v.readOnly("childCount", [this] { return Value::integer(childCount()); });
}

}  // namespace yolka
