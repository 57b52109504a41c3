#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// Axes: x right, y up, z forward (left-handed), metres; Euler angles in degrees,
// applied z, then x, then y.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace yolka {

class Transform final : public Component {
  YOLKA_COMPONENT(Transform)
 public:
  Transform() = default;
  ~Transform() override;

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalPosition(glm::vec3 p);
  void setLocalRotation(glm::quat q);
  void setLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(glm::vec3 p);
  void setRotation(glm::quat q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  void setPositionAndRotation(glm::vec3 p, glm::quat q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(glm::vec3 p) const;
  glm::vec3 inverseTransformPoint(glm::vec3 p) const;
  glm::vec3 transformDirection(glm::vec3 d) const;
  glm::vec3 inverseTransformDirection(glm::vec3 d) const;

  void translate(glm::vec3 delta, bool worldSpace = false);
  void rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
  void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, like moving an object in an editor.
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  Transform* find(std::string_view name) const;  // direct child by name, or a/b/c path
  Transform& root();
  bool isChildOf(const Transform& other) const;

  void reflect(Visitor& v) override;

  // Quaternion from Euler degrees in this engine's order (z, then x, then y).
  static glm::quat fromEuler(glm::vec3 degrees);
  static glm::vec3 toEuler(glm::quat q);

 private:
  friend class Runtime;
  void markDirty();
  void addChild(Transform& c);
  void refresh() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable bool dirty_ = true;
};

}  // namespace yolka
