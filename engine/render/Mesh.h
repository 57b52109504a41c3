#pragma once
// A mesh: vertex streams, triangle lists per submesh and bounds. A resource
// shared by reference (std::shared_ptr), not a scene object.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/render/ResourceSerial.h"

namespace yolka {

class Mesh {
 public:
  static constexpr int kUvSets = 8;

  Mesh();
  explicit Mesh(std::string name);

  std::string name;

  // Replaces the positions; streams of another length are dropped, triangles kept.
  void setVertices(std::span<const glm::vec3> positions);
  const std::vector<glm::vec3>& vertices() const { return positions_; }
  int vertexCount() const { return static_cast<int>(positions_.size()); }

  void setNormals(std::span<const glm::vec3> normals);
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void setTangents(std::span<const glm::vec4> tangents);
  const std::vector<glm::vec4>& tangents() const { return tangents_; }
  void setColors(std::span<const glm::vec4> colors);
  const std::vector<glm::vec4>& colors() const { return colors_; }

  // Texture-coordinate sets 0..7, each of 2, 3 or 4 components (stored as vec4).
  void setUVs(int set, std::span<const glm::vec2> uvs);
  void setUVs(int set, std::span<const glm::vec3> uvs);
  void setUVs(int set, std::span<const glm::vec4> uvs);
  void getUVs(int set, std::vector<glm::vec2>& out) const;
  void getUVs(int set, std::vector<glm::vec3>& out) const;
  void getUVs(int set, std::vector<glm::vec4>& out) const;
  const std::vector<glm::vec4>& uvs(int set) const;
  int uvDimension(int set) const;  // 0 when the set is empty

  // Triangles: three indices each, per submesh.
  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  void setSubMeshCount(int count);
  // Indices out of range refuse the whole list (with a log line).
  bool setTriangles(std::span<const uint32_t> indices, int submesh = 0);
  const std::vector<uint32_t>& triangles(int submesh) const;
  std::vector<uint32_t> triangles() const;  // all submeshes, in order
  int triangleCount() const;
  int triangleCount(int submesh) const;

  void recalculateBounds();
  // Area-weighted face normals summed per vertex (shared vertices smooth, split ones stay hard).
  void recalculateNormals();
  // Needs uv set 0; without it tangents become (1, 0, 0, 1).
  void recalculateTangents();
  const Bounds& bounds() const { return bounds_; }
  void setBounds(const Bounds& b) { bounds_ = b; }

  void clear();

  // Identity for device caches, and a counter bumped by every change.
  uint64_t serial() const { return serial_.value(); }
  uint64_t version() const { return version_.value(); }

 private:
  void touch() { ++version_; }
  void fitStreams();

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> tangents_;
  std::vector<glm::vec4> colors_;
  std::array<std::vector<glm::vec4>, kUvSets> uvs_;
  std::array<int, kUvSets> uvDims_{};
  std::vector<std::vector<uint32_t>> submeshes_;
  Bounds bounds_;
  ResourceSerial serial_;
  ChangeCount version_;
};

}  // namespace yolka
