/*
 * Stores the vertex streams and triangle lists of a mesh and derives bounds, normals and tangents
 * from them. The positions set the length for the other streams: setVertices drops those that no
 * longer fit, and the other setters refuse a list of another length unless it is empty, so
 * positions go in first. Triangle lists are checked against the positions present at that moment.
 * Changes to streams or triangles end in touch(), which raises the version.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace yolka {
namespace {
// Returned by reference for a submesh or uv set out of range, so callers of triangles(submesh) and
// uvs(set) get an empty list and need no null check.
const std::vector<uint32_t> kNoTriangles;
const std::vector<glm::vec4> kNoUvs;
}  // namespace

// A mesh starts with one empty submesh, and setSubMeshCount and clear keep at least one, so
// submesh 0 can be relied on.
Mesh::Mesh() {
  submeshes_.resize(1);
}
Mesh::Mesh(std::string n) : Mesh() {
  name = std::move(n);
}

// After this, a stream is either empty or has one entry per vertex. A dropped uv set also loses
// its component count, so uvDimension reports 0 for it.
void Mesh::fitStreams() {
  const size_t n = positions_.size();
  if (normals_.size() != n) normals_.clear();
  if (tangents_.size() != n) tangents_.clear();
  if (colors_.size() != n) colors_.clear();
  for (int s = 0; s < kUvSets; ++s)
    if (uvs_[s].size() != n) {
      uvs_[s].clear();
      uvDims_[s] = 0;
    }
}

void Mesh::setVertices(std::span<const glm::vec3> p) {
  positions_.assign(p.begin(), p.end());
  fitStreams();
  recalculateBounds();
  touch();
}

namespace {
// An empty list passes whatever the vertex count, which lets a setter remove its stream. The
// template serves vec2, vec3 and vec4 streams alike.
template <class T>
bool streamFits(const Mesh& m, std::span<const T> s, const char* what) {
  if (s.empty() || static_cast<int>(s.size()) == m.vertexCount()) return true;
  logError("mesh \"" + m.name + "\": " + what + " has " + std::to_string(s.size()) + " entries for " +
           std::to_string(m.vertexCount()) + " vertices; set the vertices first");
  return false;
}
}  // namespace

void Mesh::setNormals(std::span<const glm::vec3> n) {
  if (!streamFits(*this, n, "normals")) return;
  normals_.assign(n.begin(), n.end());
  touch();
}
void Mesh::setTangents(std::span<const glm::vec4> t) {
  if (!streamFits(*this, t, "tangents")) return;
  tangents_.assign(t.begin(), t.end());
  touch();
}
void Mesh::setColors(std::span<const glm::vec4> c) {
  if (!streamFits(*this, c, "colors")) return;
  colors_.assign(c.begin(), c.end());
  touch();
}

namespace {
bool uvSetValid(const Mesh& m, int set) {
  if (set >= 0 && set < Mesh::kUvSets) return true;
  logError("mesh \"" + m.name + "\": texture-coordinate set " + std::to_string(set) +
           " does not exist (0..7)");
  return false;
}
}  // namespace

// Missing components are padded with zeros, so (0.5, 1) is stored as (0.5, 1, 0, 0), and uvDims_
// remembers that two were given. The set is checked before it is used as an array index.
void Mesh::setUVs(int set, std::span<const glm::vec2> uv) {
  if (!uvSetValid(*this, set) || !streamFits(*this, uv, "uvs")) return;
  uvs_[set].resize(uv.size());
  for (size_t i = 0; i < uv.size(); ++i) uvs_[set][i] = glm::vec4(uv[i], 0.0f, 0.0f);
  uvDims_[set] = uv.empty() ? 0 : 2;
  touch();
}
void Mesh::setUVs(int set, std::span<const glm::vec3> uv) {
  if (!uvSetValid(*this, set) || !streamFits(*this, uv, "uvs")) return;
  uvs_[set].resize(uv.size());
  for (size_t i = 0; i < uv.size(); ++i) uvs_[set][i] = glm::vec4(uv[i], 0.0f);
  uvDims_[set] = uv.empty() ? 0 : 3;
  touch();
}
void Mesh::setUVs(int set, std::span<const glm::vec4> uv) {
  if (!uvSetValid(*this, set) || !streamFits(*this, uv, "uvs")) return;
  uvs_[set].assign(uv.begin(), uv.end());
  uvDims_[set] = uv.empty() ? 0 : 4;
  touch();
}
// Components beyond the requested two are dropped. A set out of range leaves out empty.
void Mesh::getUVs(int set, std::vector<glm::vec2>& out) const {
  out.clear();
  for (auto& v : uvs(set)) out.emplace_back(v.x, v.y);
}
void Mesh::getUVs(int set, std::vector<glm::vec3>& out) const {
  out.clear();
  for (auto& v : uvs(set)) out.emplace_back(v.x, v.y, v.z);
}
void Mesh::getUVs(int set, std::vector<glm::vec4>& out) const {
  out = uvs(set);
}
const std::vector<glm::vec4>& Mesh::uvs(int set) const {
  return set >= 0 && set < kUvSets ? uvs_[set] : kNoUvs;
}
int Mesh::uvDimension(int set) const {
  return set >= 0 && set < kUvSets ? uvDims_[set] : 0;
}

// Shrinking discards the lists past the new end, and growing adds empty ones. A count of 0 or less
// gives one submesh.
void Mesh::setSubMeshCount(int count) {
  submeshes_.resize(static_cast<size_t>(std::max(count, 1)));
  touch();
}

bool Mesh::setTriangles(std::span<const uint32_t> idx, int submesh) {
  if (submesh < 0) {
    logError("mesh \"" + name + "\": submesh " + std::to_string(submesh) + " does not exist");
    return false;
  }
  if (idx.size() % 3 != 0) {
    logError("mesh \"" + name + "\": " + std::to_string(idx.size()) +
             " indices is not a whole number of triangles");
    return false;
  }
  // All indices are checked before anything is stored, so a refused list leaves the old triangles
  // and the version as they were.
  for (uint32_t i : idx)
    if (i >= positions_.size()) {
      logError("mesh \"" + name + "\": triangle index " + std::to_string(i) + " is out of range (" +
               std::to_string(positions_.size()) + " vertices)");
      return false;
    }
  // Grows up to the requested slot: submesh 3 on a mesh with one submesh makes four, with 1 and 2
  // empty.
  if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
  submeshes_[submesh].assign(idx.begin(), idx.end());
  touch();
  return true;
}

const std::vector<uint32_t>& Mesh::triangles(int submesh) const {
  return submesh >= 0 && submesh < subMeshCount() ? submeshes_[submesh] : kNoTriangles;
}
std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}
int Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : submeshes_) n += s.size();
  return static_cast<int>(n / 3);
}
int Mesh::triangleCount(int submesh) const {
  return static_cast<int>(triangles(submesh).size() / 3);
}

void Mesh::recalculateBounds() {
  if (positions_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it. With x running from -1 to 3, the center is 1 and the extent 2.
  glm::vec3 lo = positions_[0], hi = positions_[0];
  for (auto& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculateNormals() {
  std::vector<glm::vec3> n(positions_.size(), glm::vec3(0.0f));
  for (auto& s : submeshes_)
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      uint32_t a = s[t], b = s[t + 1], c = s[t + 2];
      // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
      glm::vec3 f = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
      // The cross product is left unnormalised because its length is twice the triangle's area,
      // which gives the weighting: legs of 2 and 2 add a vector of length 4, legs of 1 and 1 add
      // length 1.
      n[a] += f;
      n[b] += f;
      n[c] += f;
    }
  // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise and
  // gets straight up instead of a division by zero.
  for (auto& v : n) {
    float len = glm::length(v);
    v = len > 1e-12f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  normals_ = std::move(n);
  touch();
}

void Mesh::recalculateTangents() {
  const size_t count = positions_.size();
  // The tangents are made perpendicular to the normals below, so missing normals are computed
  // first.
  if (normals_.size() != count) recalculateNormals();
  std::vector<glm::vec3> tan(count, glm::vec3(0.0f)), bit(count, glm::vec3(0.0f));
  const auto& uv = uvs_[0];
  if (uv.size() == count) {
    for (auto& s : submeshes_)
      for (size_t t = 0; t + 2 < s.size(); t += 3) {
        uint32_t i0 = s[t], i1 = s[t + 1], i2 = s[t + 2];
        glm::vec3 e1 = positions_[i1] - positions_[i0], e2 = positions_[i2] - positions_[i0];
        glm::vec2 d1 = glm::vec2(uv[i1]) - glm::vec2(uv[i0]), d2 = glm::vec2(uv[i2]) - glm::vec2(uv[i0]);
        // Twice the signed area of the triangle in uv space. When it is near zero the uvs give no
        // direction, and the triangle is skipped before the division.
        float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        // Solves e1 = d1.x * sdir + d1.y * tdir and the same for e2. With e1 = (2, 0, 0), d1 = (1,
        // 0), e2 = (0, 0, 2) and d2 = (0, 1), det is 1, sdir is (2, 0, 0) and tdir is (0, 0, 2).
        glm::vec3 sdir = (e1 * d2.y - e2 * d1.y) * r, tdir = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t i : {i0, i1, i2}) {
          tan[i] += sdir;
          bit[i] += tdir;
        }
      }
  }
  tangents_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    glm::vec3 n = normals_[i];
    // Takes out the part along the normal, so the tangent lies in the surface even where smoothed
    // normals lean away from the face.
    glm::vec3 t = tan[i] - n * glm::dot(n, tan[i]);
    float len = glm::length(t);
    if (len < 1e-12f) {
      tangents_[i] = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
      continue;
    }
    t /= len;
    // The sign tells whether cross(n, t) follows the direction of growing v or opposes it. In the
    // example above with n = (0, 1, 0), the cross product is (0, 0, -1) against a tdir along +z,
    // so w is -1.
    float w = glm::dot(glm::cross(n, t), bit[i]) < 0.0f ? -1.0f : 1.0f;
    tangents_[i] = glm::vec4(t, w);
  }
  touch();
}

// With no positions left, fitStreams empties the other streams as well. The name and serial stay,
// so it is still the same resource.
void Mesh::clear() {
  positions_.clear();
  fitStreams();
  submeshes_.assign(1, {});
  bounds_ = {};
  touch();
}

}  // namespace yolka
