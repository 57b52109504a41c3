#pragma once
// Colliders: the shapes of the physics world. A collider is in the world while
// it is enabled on an active object; switching either off takes it out (every
// trigger it was in reports a leave), switching it on puts it back.
//
// A collider on an object with a Rigidbody moves with the body; one without
// follows its transform. Trigger colliders only report enter / leave through
// Component::onTriggerEnter / onTriggerExit on both objects.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace yolka {

class Rigidbody;
class PhysicsWorld;

// What the world builds a shape from; a change in it rebuilds the shape.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };
  Kind kind = Kind::Box;
  glm::vec3 size{0.0f};  // box size
  float radius = 0.0f;
  float height = 0.0f;
  uint32_t version = 0;  // mesh and terrain data
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's local space
  float friction = 0.6f;
  float bounciness = 0.2f;  // of a body's own collider: how much of its speed a bounce keeps

  // The enabled Rigidbody on this object or the nearest ancestor, else null.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;
  // True while the collider takes part in the physics world.
  bool inWorld() const { return slot_ >= 0; }
  // A ray against this collider alone (the roof mask casts building by building).
  bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = INFINITY) const;

  virtual ColliderShape shape() const = 0;
  // Local box (before the object's transform), centre included.
  virtual Bounds localBounds() const = 0;
  // World-space triangles for the navigation bake; boxes and capsules give their boxes.
  virtual void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void reflect(Visitor& v) override;

 protected:
  Collider() = default;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;  // index in the world's slots; -1 while out of the world
  // attachedRigidbody, asked every physics step, kept until the object structure changes.
  mutable uint64_t bodyVersion_ = 0;
  mutable Rigidbody* body_ = nullptr;
};

class BoxCollider : public Collider {
  YOLKA_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void reflect(Visitor& v) override;
};

class SphereCollider : public Collider {
  YOLKA_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void reflect(Visitor& v) override;
};

// Upright capsule: height is the full length, caps included (at least 2 * radius).
class CapsuleCollider : public Collider {
  YOLKA_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void reflect(Visitor& v) override;
};

// A triangle mesh in local space. Static or kinematic only, unless convex, in
// which case the world uses the hull of its vertices.
class MeshCollider : public Collider {
  YOLKA_COMPONENT(MeshCollider)
 public:
  bool convex = false;

  void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;
  void reflect(Visitor& v) override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  Bounds local_;
  uint32_t version_ = 0;
};

// A heightfield whose corner (sample 0, 0) sits at the object's position; it
// spans size.x along x and size.y along z. Heights are metres above the object.
// Only the object's position counts: terrains are neither rotated nor scaled.
class TerrainCollider : public Collider {
  YOLKA_COMPONENT(TerrainCollider)
 public:
  // samplesX * samplesZ heights, row-major by z: sample (x, z) at index z * samplesX + x.
  // Returns false (and keeps the old data) when the sizes do not match.
  bool setHeights(int samplesX, int samplesZ, glm::vec2 size, std::vector<float> heights);
  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  glm::vec2 size() const { return size_; }
  const std::vector<float>& heights() const { return heights_; }
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  // World height of the surface under (x, z), bilinear across each cell's two
  // triangles like the collision shape; the edge height outside.
  float sampleHeight(float worldX, float worldZ) const;

  ColliderShape shape() const override;
  Bounds localBounds() const override;
  void appendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;
  void reflect(Visitor& v) override;

 private:
  int samplesX_ = 0;
  int samplesZ_ = 0;
  glm::vec2 size_{0.0f};
  std::vector<float> heights_;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
  uint32_t version_ = 0;
};

}  // namespace yolka
