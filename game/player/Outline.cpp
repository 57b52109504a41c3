/*
 * Builds a second mesh from the object's own and shows or hides it as a child object. Create
 * checks the source mesh and both materials before it makes the child, so a refused call adds
 * nothing to the scene; Recalculate replaces only the mesh of a child that already exists. Both go
 * through BuildMesh, which stores the result of CalculateNormals beside the copied vertices.
 * Visibility is simply the child's active flag.
 */
#include "game/player/Outline.h"

#include <cstring>
#include <span>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace yolka {

namespace {
// Positions hash by their bits; +0 and -0 are one key (x == y for them, so the
// equality is the float one and the hash must agree with it).
struct PositionKey {
  glm::vec3 p;
  // Exact comparison without a tolerance: vertices a rounding error apart fall into different
  // groups.
  bool operator==(const PositionKey& o) const { return p.x == o.p.x && p.y == o.p.y && p.z == o.p.z; }
};
struct PositionHash {
  static uint32_t bits(float f) {
    if (f == 0.0f) f = 0.0f;  // folds -0 into +0
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  size_t operator()(const PositionKey& k) const {
    size_t h = bits(k.p.x);
    // The product is taken before the xor, so the order of the coordinates counts in the hash.
    h = h * 0x9E3779B1u ^ bits(k.p.y);
    h = h * 0x9E3779B1u ^ bits(k.p.z);
    return h;
  }
};
}  // namespace

std::vector<glm::vec3> Outline::CalculateNormals(const Mesh& mesh) {
  const auto& positions = mesh.vertices();
  std::vector<glm::vec3> result = mesh.normals();
  // A mesh with missing normals is padded with zeros, so each vertex has something to add to its
  // group.
  result.resize(positions.size(), glm::vec3(0.0f));
  // First vertex of each position, then the sum of the group's normals.
  std::unordered_map<PositionKey, size_t, PositionHash> groupOf;
  groupOf.reserve(positions.size());
  std::vector<size_t> group(positions.size());
  std::vector<glm::vec3> sums;
  std::vector<int> sizes;
  for (size_t i = 0; i < positions.size(); ++i) {
    // A new position takes the next free group number, and a known one returns the number it
    // already has. Positions A, B, A give groups 0, 1, 0.
    auto [it, fresh] = groupOf.try_emplace(PositionKey{positions[i]}, sums.size());
    if (fresh) {
      sums.push_back(glm::vec3(0.0f));
      sizes.push_back(0);
    }
    group[i] = it->second;
    sums[it->second] += result[i];
    ++sizes[it->second];
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    const size_t g = group[i];
    // A vertex that shares its position with no other keeps its normal as it was.
    if (sizes[g] < 2) continue;
    const float len = glm::length(sums[g]);
    // Normals (1,0,0) and (0,1,0) sum to length 1.414 and give (0.707, 0.707, 0) for both
    // vertices. Opposite normals cancel out, and dividing by a length near zero would give a
    // meaningless direction, so these become zero.
    result[i] = len > 1e-5f ? sums[g] / len : glm::vec3(0.0f);
  }
  return result;
}

std::shared_ptr<Mesh> Outline::BuildMesh(const Mesh& source) {
  auto mesh = std::make_shared<Mesh>("Outline (Procedural)");
  mesh->setVertices(source.vertices());
  mesh->setTriangles(source.triangles(), 0);
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  mesh->recalculateTangents();
  // Smoothed from the source's normals, not from those just recalculated on the copy. The vertices
  // were copied in order, so entry i belongs to vertex i in both meshes.
  const std::vector<glm::vec3> smooth = CalculateNormals(source);
  mesh->setUVs(kSmoothNormalsSet, std::span<const glm::vec3>(smooth));
  return mesh;
}

const Mesh* Outline::sourceMesh() const {
  const MeshFilter* f = gameObject().get<MeshFilter>();
  return f ? f->sharedMesh.get() : nullptr;
}

bool Outline::Create() {
  const Mesh* source = sourceMesh();
  if (!source) {
    logWarning("Outline on " + gameObject().path() + ": no MeshFilter with a mesh to outline");
    return false;
  }
  auto mask = Resources::loadMaterial("Materials/OutlineMask");
  auto fill = Resources::loadMaterial("Materials/OutlineFill");
  if (!mask || !fill) return false;  // the resource lookup has logged which

  GameObject& child = runtime().createObject("Outline", &transform());
  // Both meshes use the same vertex coordinates, so the child needs an identity local transform to
  // lie exactly over the source.
  child.transform().setLocalPosition(glm::vec3(0.0f));
  child.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  child.transform().setLocalScale(glm::vec3(1.0f));
  child.setLayer(gameObject().layer());
  outlineObject = child;
  auto& filter = child.add<MeshFilter>();
  outlineFilter = filter;
  filter.sharedMesh = BuildMesh(*source);
  auto& renderer = child.add<MeshRenderer>();
  // Otherwise the shell would add its own shadow to the object's and be shaded by it.
  renderer.shadowCastingMode = ShadowCastingMode::Off;
  renderer.receiveShadows = false;
  renderer.sharedMaterials = {mask, fill};
  outlineRenderer = renderer;
  return true;
}

bool Outline::Recalculate() {
  const Mesh* source = sourceMesh();
  if (!source) {
    logWarning("Outline on " + gameObject().path() + ": no MeshFilter with a mesh to outline");
    return false;
  }
  // Needs the child of an earlier Create. Its materials and visibility stay as they are.
  outlineFilter->sharedMesh = BuildMesh(*source);
  return true;
}

bool Outline::Visible() const {
  const GameObject* o = outlineObject.get();
  return o && o->activeSelf();
}

void Outline::setVisible(bool on) {
  // An outline that was never built is a scene error: the handle says so.
  outlineObject->setActive(on);
}

void Outline::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("outlineObject", outlineObject);
  v.field("outlineFilter", outlineFilter);
  v.field("outlineRenderer", outlineRenderer);
  v.readOnly("Created", [this] { return Value::boolean(Created()); });
  v.property(
      "Visible", [this] { return Value::boolean(Visible()); },
      [this](const Value& x) {
        if (!x.isNumber()) return false;
        setVisible(x.number() != 0.0);
        return true;
      });
  v.op("Create", this, &Outline::CreateOp);
  v.op("Recalculate", this, &Outline::RecalculateOp);
}

}  // namespace yolka
