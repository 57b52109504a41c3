#include "scenes/prefabs/kit/Outline.h"

#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::kit {
namespace {
// One smoothed normal per vertex: vertices at the same position share the normalized sum of their normals.
std::vector<glm::vec3> smoothedNormals(const Mesh& mesh) {
  struct Key {
    float x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      // +0.0 and -0.0 compare equal, so they must hash alike.
      auto bits = [](float f) { return std::hash<float>{}(f == 0.0f ? 0.0f : f); };
      return bits(k.x) * 73856093u ^ bits(k.y) * 19349663u ^ bits(k.z) * 83492791u;
    }
  };
  std::unordered_map<Key, glm::vec3, KeyHash> sums;
  const auto& p = mesh.vertices();
  const auto& n = mesh.normals();
  for (size_t i = 0; i < p.size(); ++i) sums[{p[i].x, p[i].y, p[i].z}] += n[i];
  std::vector<glm::vec3> out(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec3 s = sums[{p[i].x, p[i].y, p[i].z}];
    float len = glm::length(s);
    out[i] = len > 1e-5f ? s / len : glm::vec3(0.0f);
  }
  return out;
}

}  // namespace

void addOutline(GameObject& target) {
  const Mesh* source = target.get<MeshFilter>() ? target.get<MeshFilter>()->sharedMesh.get() : nullptr;
  auto mask = Resources::loadMaterial("Materials/OutlineMask");
  auto fill = Resources::loadMaterial("Materials/OutlineFill");
  if (!source || !mask || !fill) return;
  auto mesh = std::make_shared<Mesh>("Outline (Procedural)");
  mesh->setVertices(source->vertices());
  mesh->setTriangles(source->triangles(), 0);
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  mesh->recalculateTangents();
  auto smooth = smoothedNormals(*source);
  mesh->setUVs(3, std::span<const glm::vec3>(smooth));
  meshObject(target, "Outline", mesh, {mask, fill});
}

}  // namespace yolka::kit
