/*
 * Describes collision shapes to the physics world and turns them into world-space bounds and
 * triangles. Each collider type supplies shape() and localBounds(); the base class builds bounds()
 * and a default box of triangles from the latter, while meshes and terrain append their real
 * surface. Enabling a collider adds it to the world and disabling removes it. Meshes and terrain
 * also carry a version that grows with each accepted change of data, and they tell the world about
 * it at once if they are in it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace yolka {
namespace {

// Transforms the eight corners and takes their minimum and maximum, so the result encloses the
// rotated box and may be larger than the shape. A unit cube turned 45 degrees about y gets a width
// of about 1.41.
Bounds transformBounds(const glm::mat4& m, const Bounds& b) {
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (int k = 0; k < 8; ++k) {
    // The three low bits of k choose the signs: k = 5 is +x, -y, +z.
    const glm::vec3 corner = b.center + b.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
    const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::fromMinMax(lo, hi);
}

// Adds a triangle wound so that its normal (v1 - v0) x (v2 - v0) points away from inside.
void addOutward(std::vector<glm::vec3>& vs, std::vector<uint32_t>& is, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                glm::vec3 inside) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  // A negative dot product means the normal faces the inside point. Swapping two corners reverses
  // it, so callers may pass them in either winding, even under a mirroring scale.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
  // Indices continue from what vs already holds, so several colliders can append to the same
  // arrays.
  const auto base = static_cast<uint32_t>(vs.size());
  vs.push_back(a);
  vs.push_back(b);
  vs.push_back(c);
  is.push_back(base);
  is.push_back(base + 1);
  is.push_back(base + 2);
}

}  // namespace

// ---------------------------------------------------------------- Collider

Rigidbody* Collider::attachedRigidbody() const {
  // The answer, null included, is kept until gStructureVersion changes, so the walk up the
  // hierarchy is not repeated on each call.
  if (bodyVersion_ == detail::gStructureVersion) return body_;
  body_ = nullptr;
  // Starts at the collider's own object and stops at the nearest enabled body; a disabled one is
  // passed over and the search goes on to its parents.
  for (Transform* t = &transform(); t && !body_; t = t->parent())
    if (auto* rb = t->gameObject().get<Rigidbody>(); rb && rb->enabled()) body_ = rb;
  bodyVersion_ = detail::gStructureVersion;
  return body_;
}

Bounds Collider::bounds() const {
  return transformBounds(transform().localToWorld(), localBounds());
}

bool Collider::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance) const {
  // Without a physics world this is a plain miss, and hit is not touched.
  auto* w = runtime().service<PhysicsWorld>();
  return w && w->raycast(*this, origin, direction, hit, maxDistance);
}

void Collider::appendTriangles(std::vector<glm::vec3>& vs, std::vector<uint32_t>& is) const {
  // The box a shape fills, in world space: enough to keep agents off it.
  const Bounds lb = localBounds();
  const glm::mat4& m = transform().localToWorld();
  glm::vec3 c[8];
  for (int k = 0; k < 8; ++k)
    c[k] = glm::vec3(
        m *
        glm::vec4(lb.center + lb.extents * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1), 1.0f));
  const glm::vec3 inside = glm::vec3(m * glm::vec4(lb.center, 1.0f));
  // Each row goes around the rim of one side, with corners numbered by the sign bits above; {0, 1,
  // 3, 2} is the -z side. That order lets the first and third corners serve as the diagonal for
  // two triangles. Twelve triangles add 36 vertices, none shared.
  static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) {
    addOutward(vs, is, c[f[0]], c[f[1]], c[f[2]], inside);
    addOutward(vs, is, c[f[0]], c[f[2]], c[f[3]], inside);
  }
}

void Collider::onEnable() {
  runtime().module<PhysicsWorld>().add(*this);
}

void Collider::onDisable() {
  // The service pointer can be null, and then there is no world to leave; onDestroy() makes the
  // same test.
  if (auto* w = runtime().service<PhysicsWorld>()) w->remove(*this);
}

void Collider::onDestroy() {
  if (auto* w = runtime().service<PhysicsWorld>()) w->colliderDestroyed(*this);
}

void Collider::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("isTrigger", isTrigger);
  v.field("center", center);
  v.field("friction", friction);
  v.field("bounciness", bounciness);
  v.readOnly("inWorld", [this] { return Value::boolean(inWorld()); });
  v.readOnly("boundsCenter", [this] { return Value::vector(glm::vec4(bounds().center, 0.0f), 3); });
  v.readOnly("boundsSize", [this] { return Value::vector(glm::vec4(bounds().size(), 0.0f), 3); });
  v.readOnly("attachedRigidbody", [this] {
    Rigidbody* rb = attachedRigidbody();
    return rb ? Value::object(rb, describeObject(rb)) : Value::none();
  });
}

// ---------------------------------------------------------------- shapes

ColliderShape BoxCollider::shape() const {
  // Negative sizes are folded to positive here and in localBounds(), so the shape and its bounds
  // agree.
  return {ColliderShape::Kind::Box, glm::abs(size), 0.0f, 0.0f, 0};
}
Bounds BoxCollider::localBounds() const {
  return {center, glm::abs(size) * 0.5f};
}
void BoxCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("size", size);
}

ColliderShape SphereCollider::shape() const {
  return {ColliderShape::Kind::Sphere, glm::vec3(0.0f), std::abs(radius), 0.0f, 0};
}
Bounds SphereCollider::localBounds() const {
  return {center, glm::vec3(std::abs(radius))};
}
void SphereCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
}

ColliderShape CapsuleCollider::shape() const {
  const float r = std::abs(radius);
  // A capsule cannot be shorter than its two caps: radius 1 with height 1 gives height 2.
  // localBounds() repeats this formula, so the two must change together.
  return {ColliderShape::Kind::Capsule, glm::vec3(0.0f), r, std::max(std::abs(height), 2.0f * r), 0};
}
Bounds CapsuleCollider::localBounds() const {
  const float r = std::abs(radius);
  return {center, glm::vec3(r, std::max(std::abs(height), 2.0f * r) * 0.5f, r)};
}
void CapsuleCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("radius", radius);
  v.field("height", height);
}

// ---------------------------------------------------------------- mesh

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  // Drops the tail that does not make a triangle: 8 indices leave 6 to look at.
  const size_t whole = indices.size() - indices.size() % 3;
  size_t kept = 0;
  for (size_t k = 0; k < whole; k += 3) {
    if (indices[k] >= vertices.size() || indices[k + 1] >= vertices.size() ||
        indices[k + 2] >= vertices.size())
      continue;
    // Compacts in place. kept never runs ahead of k, so no index is overwritten before it has been
    // read.
    for (int j = 0; j < 3; ++j) indices[kept++] = indices[k + j];
  }
  if (kept != indices.size())
    logWarning("MeshCollider on " + gameObject().path() + ": dropped " +
               std::to_string((indices.size() - kept)) +
               " indices that were out of range or not a whole triangle");
  indices.resize(kept);
  int bad = 0;
  for (auto& p : vertices)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      // The vertex is moved instead of erased because erasing it would shift the meaning of the
      // indices after it.
      p = glm::vec3(0.0f);
      ++bad;
    }
  if (bad > 0)
    logWarning("MeshCollider on " + gameObject().path() + ": " + std::to_string(bad) +
               " vertices that were not numbers were put at the origin");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (auto& p : vertices_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // With no vertices lo and hi are still infinite, so an empty mesh gets default bounds.
  local_ = vertices_.empty() ? Bounds{} : Bounds::fromMinMax(lo, hi);
  ++version_;
  if (inWorld()) {  // rebuild the shape now rather than at the next step
    runtime().module<PhysicsWorld>().shapeChanged(*this);
  }
}

ColliderShape MeshCollider::shape() const {
  // The vertices are not part of the description. The version makes it differ after setMesh(), and
  // the convex switch travels in the size vector.
  return {ColliderShape::Kind::Mesh, glm::vec3(convex ? 1.0f : 0.0f), 0.0f, 0.0f, version_};
}
Bounds MeshCollider::localBounds() const {
  return {local_.center + center, local_.extents};
}

void MeshCollider::appendTriangles(std::vector<glm::vec3>& vs, std::vector<uint32_t>& is) const {
  const glm::mat4& m = transform().localToWorld();
  const auto base = static_cast<uint32_t>(vs.size());
  // center is added before the matrix, so the offset turns and scales with the object. Vertices
  // stay shared, and the indices are only shifted by base.
  for (auto& p : vertices_) vs.push_back(glm::vec3(m * glm::vec4(p + center, 1.0f)));
  for (uint32_t i : indices_) is.push_back(base + i);
}

void MeshCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.field("convex", convex);
  v.readOnly("triangles", [this] { return Value::integer(static_cast<int64_t>(indices_.size() / 3)); });
}

// ---------------------------------------------------------------- terrain

bool TerrainCollider::setHeights(int samplesX, int samplesZ, glm::vec2 size, std::vector<float> heights) {
  const std::string who = "TerrainCollider on " + gameObject().path();
  // The counts are checked to be at least 2 before the casts, so a negative one never becomes a
  // huge size_t, and the product is formed in size_t instead of int. No member is assigned until
  // both checks have passed, which is what keeps the old terrain intact.
  if (samplesX < 2 || samplesZ < 2 ||
      static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ) != heights.size()) {
    logError(who + ": " + std::to_string(heights.size()) + " heights do not make a " +
             std::to_string(samplesX) + " x " + std::to_string(samplesZ) +
             " grid (at least 2 x 2); the old terrain stays");
    return false;
  }
  // Written as a negated comparison so that NaN, for which > is false, is refused as well. size.y
  // is the length along z.
  if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    logError(who + ": the terrain size must be positive; the old terrain stays");
    return false;
  }
  float lo = INFINITY, hi = -INFINITY;
  for (float& h : heights) {
    if (!std::isfinite(h)) h = 0.0f;  // a hole would let bodies fall out of the world
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  size_ = size;
  heights_ = std::move(heights);
  minHeight_ = lo;
  maxHeight_ = hi;
  // Raised after the new data is in place and before the world is told, so shape() already
  // describes the new terrain.
  ++version_;
  if (inWorld()) {
    runtime().module<PhysicsWorld>().shapeChanged(*this);
  }
  return true;
}

float TerrainCollider::sampleHeight(float worldX, float worldZ) const {
  // With no heights yet the answer is the object's own height. Otherwise only its position is
  // used, so rotation and scale play no part.
  if (heights_.empty()) return transform().position().y;
  const glm::vec3 o = transform().position();
  const float dx = size_.x / static_cast<float>(samplesX_ - 1);
  const float dz = size_.y / static_cast<float>(samplesZ_ - 1);
  // Converts to grid units. A point outside the terrain is clamped and takes the height of the
  // nearest edge.
  const float fx = std::clamp((worldX - o.x) / dx, 0.0f, static_cast<float>(samplesX_ - 1));
  const float fz = std::clamp((worldZ - o.z) / dz, 0.0f, static_cast<float>(samplesZ_ - 1));
  // Stops one cell short of the end so that x0 + 1 stays a valid sample: with 5 samples and fx =
  // 4, x0 is 3 and u is 1.
  const int x0 = std::min(static_cast<int>(fx), samplesX_ - 2);
  const int z0 = std::min(static_cast<int>(fz), samplesZ_ - 2);
  const float u = fx - static_cast<float>(x0), w = fz - static_cast<float>(z0);
  auto h = [&](int x, int z) {
    return heights_[static_cast<size_t>(z) * static_cast<size_t>(samplesX_) + static_cast<size_t>(x)];
  };
  // Split along the (x0, z0) - (x1, z1) diagonal, as the collision shape does.
  float y;
  // Each half is a plane through its three corners. With heights 0 at (x0, z0), 2 at (x1, z0), 1
  // at (x0, z1) and 4 at (x1, z1), u = 0.75 and w = 0.25 give 1.5 + 0.5 = 2. On the diagonal both
  // formulas give the same height, so there is no step between the halves.
  if (u >= w)
    y = h(x0, z0) + u * (h(x0 + 1, z0) - h(x0, z0)) + w * (h(x0 + 1, z0 + 1) - h(x0 + 1, z0));
  else
    y = h(x0, z0) + w * (h(x0, z0 + 1) - h(x0, z0)) + u * (h(x0 + 1, z0 + 1) - h(x0, z0 + 1));
  return o.y + y;
}

ColliderShape TerrainCollider::shape() const {
  return {ColliderShape::Kind::Terrain, glm::vec3(size_.x, 0.0f, size_.y), 0.0f, 0.0f, version_};
}

Bounds TerrainCollider::localBounds() const {
  // The terrain starts at the object's position and extends along +x and +z; it is not centred on
  // it.
  return Bounds::fromMinMax({0.0f, minHeight_, 0.0f}, {size_.x, maxHeight_, size_.y});
}

void TerrainCollider::appendTriangles(std::vector<glm::vec3>& vs, std::vector<uint32_t>& is) const {
  if (heights_.empty()) return;
  const glm::vec3 o = transform().position();
  const float dx = size_.x / static_cast<float>(samplesX_ - 1);
  const float dz = size_.y / static_cast<float>(samplesZ_ - 1);
  const auto base = static_cast<uint32_t>(vs.size());
  const auto sx = static_cast<uint32_t>(samplesX_);
  for (int z = 0; z < samplesZ_; ++z)
    for (int x = 0; x < samplesX_; ++x)
      vs.push_back(o + glm::vec3(static_cast<float>(x) * dx,
                                 heights_[static_cast<size_t>(z) * sx + static_cast<size_t>(x)],
                                 static_cast<float>(z) * dz));
  for (uint32_t z = 0; z + 1 < static_cast<uint32_t>(samplesZ_); ++z)
    for (uint32_t x = 0; x + 1 < sx; ++x) {
      // a and b lie on row z, c and d on the next. With 5 samples a row and base 0, the cell at x
      // = 1, z = 1 has a = 6, b = 7, c = 11, d = 12. Both triangles share the a - d diagonal, the
      // same split sampleHeight() uses, so the two agree on the surface.
      const uint32_t a = base + z * sx + x, b = a + 1, c = a + sx, d = c + 1;
      // (v1 - v0) x (v2 - v0) points up for these windings.
      is.insert(is.end(), {a, d, b, a, c, d});
    }
}

void TerrainCollider::reflect(Visitor& v) {
  Collider::reflect(v);
  v.readOnly("samplesX", [this] { return Value::integer(samplesX_); });
  v.readOnly("samplesZ", [this] { return Value::integer(samplesZ_); });
  v.readOnly("size", [this] { return Value::vector(glm::vec4(size_, 0.0f, 0.0f), 2); });
}

}  // namespace yolka
