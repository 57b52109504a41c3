/*
 * Stores a square grid of heights and turns it into drawable ground. Changes to the size or
 * heights raise a version number; Terrain compares that number and the data's serial with the ones
 * its meshes were built from, and rebuilds them on the next request when either differs. Both the
 * single mesh and the chunks come from a GroundGrid, a sampled copy of the heights with normals
 * and texture coordinates, and each chunk also gets a coarser set of triangles. Enabling a terrain
 * enters it in the Graphics list that activeTerrain searches.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace yolka {

TerrainData::TerrainData() {
  heights_.assign(size_t(resolution_) * resolution_, 0.0f);
}

void TerrainData::setSize(glm::vec3 s) {
  // Written as a negated test so that NaN is refused too. Width and length are divisors in
  // sampleHeight and in the normals, so they can't be zero; a height of zero just gives flat
  // ground.
  if (!(s.x > 0.0f && s.z > 0.0f && s.y >= 0.0f)) {
    logError("terrain data \"" + name + "\": size must be positive in x and z (kept the old size)");
    return;
  }
  size_ = s;
  ++heightVersion_;
}

void TerrainData::setHeightmapResolution(int r) {
  int c = std::clamp(r, 33, 4097);
  if (c != r)
    logWarning("terrain data \"" + name + "\": heightmap resolution " + std::to_string(r) + " clamped to " +
               std::to_string(c));
  resolution_ = c;
  // The grid starts flat again even when the resolution is unchanged, so heights must be set after
  // this call.
  heights_.assign(size_t(c) * c, 0.0f);
  ++heightVersion_;
}

float TerrainData::getHeight(int x, int z) const {
  // Clamping lets callers ask for the sample one past the edge and get the edge itself, which
  // getInterpolatedHeight relies on.
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[size_t(z) * resolution_ + x];
}

void TerrainData::setHeights(const std::vector<float>& h) {
  if (h.size() != heights_.size()) {
    logError("terrain data \"" + name + "\": " + std::to_string(h.size()) + " heights for a " +
             std::to_string(resolution_) + " x " + std::to_string(resolution_) + " grid (heights unchanged)");
    return;
  }
  // NaN and infinities become 0 before they can reach the meshes; std::clamp alone would let NaN
  // through.
  for (size_t i = 0; i < h.size(); ++i)
    heights_[i] = std::isfinite(h[i]) ? std::clamp(h[i], 0.0f, 1.0f) : 0.0f;
  ++heightVersion_;
}

float TerrainData::getInterpolatedHeight(float nx, float nz) const {
  // With 33 samples, nx 0.7 gives fx 22.4: samples 22 and 23, weighted 0.6 and 0.4. At nx 1 the
  // weight tx is 0, so the clamped neighbour adds nothing.
  float fx = std::clamp(nx, 0.0f, 1.0f) * float(resolution_ - 1);
  float fz = std::clamp(nz, 0.0f, 1.0f) * float(resolution_ - 1);
  int x0 = int(fx), z0 = int(fz);
  float tx = fx - float(x0), tz = fz - float(z0);
  float h00 = getHeight(x0, z0), h10 = getHeight(x0 + 1, z0);
  float h01 = getHeight(x0, z0 + 1), h11 = getHeight(x0 + 1, z0 + 1);
  float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
  return h * size_.y;
}

glm::vec3 TerrainData::getInterpolatedNormal(float nx, float nz) const {
  float ex = 1.0f / float(resolution_ - 1), ez = ex;
  float hl = getInterpolatedHeight(nx - ex, nz), hr = getInterpolatedHeight(nx + ex, nz);
  float hd = getInterpolatedHeight(nx, nz - ez), hu = getInterpolatedHeight(nx, nz + ez);
  // Differences between the samples on either side give the slopes in world units. Ground that
  // climbs 1 unit per unit of x has the slopes 1 and 0 and the normal (-0.71, 0.71, 0). The y part
  // of 1 keeps the vector from being zero before it is normalized.
  glm::vec3 n(-(hr - hl) / (2 * ex * size_.x), 1.0f, -(hu - hd) / (2 * ez * size_.z));
  return glm::normalize(n);
}

void TerrainData::setTreePrototypes(std::vector<TreePrototype> p) {
  prototypes_ = std::move(p);
  ++treeVersion_;
}
void TerrainData::setTreeInstances(std::vector<TreeInstance> t) {
  trees_ = std::move(t);
  ++treeVersion_;
}

// ---------------------------------------------------------------- Terrain

Terrain* Terrain::activeTerrain() {
  for (Terrain* t : Graphics::current().terrains())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

float Terrain::sampleHeight(glm::vec3 p) const {
  glm::vec3 origin = transform().position();
  if (!terrainData) return origin.y;
  glm::vec3 s = terrainData->size();
  // Only the transform's position is taken into account, not its rotation or scale. A point beyond
  // an edge gets the height at the nearest edge, since the interpolation clamps.
  float nx = (p.x - origin.x) / s.x, nz = (p.z - origin.z) / s.z;
  return origin.y + terrainData->getInterpolatedHeight(nx, nz);
}

namespace {

// The ground's vertex grid: one vertex per height sample, up to 257 x 257; larger grids are sampled down.
struct GroundGrid {
  int n = 0;
  std::vector<glm::vec3> pos, nrm;
  std::vector<glm::vec2> uv;

  explicit GroundGrid(const TerrainData& d) {
    const int res = d.heightmapResolution();
    // Smallest whole step that leaves at most 257 vertices a side: 33 samples give step 1 and 33
    // vertices; 513 give step 2 and 257.
    const int stride = std::max(1, (res - 1 + 255) / 256);
    n = (res - 1) / stride + 1;
    const glm::vec3 s = d.size();
    pos.reserve(size_t(n) * n);
    nrm.reserve(size_t(n) * n);
    uv.reserve(size_t(n) * n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        float nx = float(x * stride) / float(res - 1), nz = float(z * stride) / float(res - 1);
        pos.emplace_back(nx * s.x, d.getHeight(x * stride, z * stride) * s.y, nz * s.z);
        // Computed from the full-resolution data before the cut into chunks, so neighbouring
        // chunks have the same normals along their common edge and show no seam in the shading.
        nrm.push_back(d.getInterpolatedNormal(nx, nz));
        uv.emplace_back(nx, nz);
      }
  }

  // The cells [x0, x1) x [z0, z1) as a mesh of their own.
  void fill(Mesh& mesh, int x0, int z0, int x1, int z1) const {
    const int w = x1 - x0 + 1, h = z1 - z0 + 1;
    std::vector<glm::vec3> p, nm;
    std::vector<glm::vec2> t;
    p.reserve(size_t(w) * h);
    nm.reserve(size_t(w) * h);
    t.reserve(size_t(w) * h);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const size_t i = size_t(z) * n + x;
        p.push_back(pos[i]);
        nm.push_back(nrm[i]);
        t.push_back(uv[i]);
      }
    std::vector<uint32_t> idx;
    idx.reserve(size_t(w - 1) * (h - 1) * 6);
    for (int z = 0; z + 1 < h; ++z)
      for (int x = 0; x + 1 < w; ++x) {
        uint32_t a = z * w + x, b = a + 1, c = a + w, e = c + 1;
        // Clockwise seen from above (+y) in the left-handed frame.
        idx.insert(idx.end(), {a, c, b, b, c, e});
      }
    mesh.clear();
    mesh.setVertices(p);
    mesh.setNormals(nm);
    mesh.setUVs(0, std::span<const glm::vec2>(t));
    mesh.setTriangles(idx, 0);
  }

  // The same cells in squares of `step` a side, as a copy of `fine` (filled by fill() for the
  // same cells) with other triangles. A square on the chunk's edge is a fan from its middle
  // round every vertex of that edge, so the edge is the fine one.
  static void fillCoarse(Mesh& mesh, const Mesh& fine, int w, int h, int step) {
    // Grid lines step apart, with the last one at the far edge: 10 cells in steps of 4 give 0, 4,
    // 8, 10.
    auto lines = [step](int cells) {
      std::vector<int> v;
      for (int i = 0; i < cells; i += step) v.push_back(i);
      v.push_back(cells);
      return v;
    };
    const std::vector<int> xs = lines(w), zs = lines(h);
    const auto at = [w](int x, int z) { return uint32_t(z * (w + 1) + x); };
    std::vector<uint32_t> idx, ring;
    const size_t nx = xs.size() - 1, nz = zs.size() - 1;
    for (size_t j = 0; j < nz; ++j)
      for (size_t i = 0; i < nx; ++i) {
        const int xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
        const bool west = i == 0, east = i + 1 == nx, south = j == 0, north = j + 1 == nz;
        if (!west && !east && !south && !north) {
          const uint32_t a = at(xa, za), b = at(xb, za), c = at(xa, zb), e = at(xb, zb);
          idx.insert(idx.end(), {a, c, b, b, c, e});
          continue;
        }
        // Round the square clockwise seen from above, as the fine triangles turn.
        ring.clear();
        // Each side adds its starting corner and leaves its end to the next side. Sides on the
        // chunk's edge advance by one vertex, others jump the whole length: with step 4, a square
        // touching only the west edge has 4 + 1 + 1 + 1 = 7 ring vertices.
        for (int z = za; z < zb; z += west ? 1 : zb - za) ring.push_back(at(xa, z));
        for (int x = xa; x < xb; x += north ? 1 : xb - xa) ring.push_back(at(x, zb));
        for (int z = zb; z > za; z -= east ? 1 : zb - za) ring.push_back(at(xb, z));
        for (int x = xb; x > xa; x -= south ? 1 : xb - xa) ring.push_back(at(x, za));
        const uint32_t m = at((xa + xb) / 2, (za + zb) / 2);
        for (size_t k = 0; k < ring.size(); ++k) {
          const uint32_t p = ring[k], q = ring[(k + 1) % ring.size()];
          // In a square one cell wide the middle can round down onto a ring vertex; a triangle
          // using that vertex twice would have no area.
          if (p != m && q != m) idx.insert(idx.end(), {m, p, q});
        }
      }
    mesh.clear();
    mesh.setVertices(fine.vertices());
    mesh.setNormals(fine.normals());
    std::vector<glm::vec2> uv;
    uv.reserve(fine.uvs(0).size());
    for (const glm::vec4& u : fine.uvs(0)) uv.emplace_back(u.x, u.y);
    mesh.setUVs(0, std::span<const glm::vec2>(uv));
    mesh.setTriangles(idx, 0);
  }
};

}  // namespace

const Mesh* Terrain::mesh() const {
  if (!terrainData) return nullptr;
  const TerrainData& d = *terrainData;
  // Serials and versions start at 1, so the initial zeros never match. The serial catches a swap
  // to other data with an equal version.
  if (mesh_ && meshData_ == d.serial() && meshVersion_ == d.heightVersion()) return mesh_.get();
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  mesh_->name = d.name.empty() ? "Terrain" : d.name;
  const GroundGrid grid(d);
  grid.fill(*mesh_, 0, 0, grid.n - 1, grid.n - 1);
  meshData_ = d.serial();
  meshVersion_ = d.heightVersion();
  return mesh_.get();
}

const std::vector<TerrainChunk>& Terrain::chunks() const {
  if (!terrainData) {
    chunks_.clear();
    chunksData_ = chunksVersion_ = 0;
    return chunks_;
  }
  const TerrainData& d = *terrainData;
  if (!chunks_.empty() && chunksData_ == d.serial() && chunksVersion_ == d.heightVersion()) return chunks_;
  const GroundGrid grid(d);
  const int cells = grid.n - 1;
  // Rounded up, then capped: 32 cells give 2 chunks of 16 a side; 256 would need 11 but are held
  // to 8 chunks of 32.
  const int perSide = std::min((cells + kChunkQuads - 1) / kChunkQuads, kMostChunksPerSide);
  const int side = (cells + perSide - 1) / perSide;
  const std::string base = d.name.empty() ? "Terrain" : d.name;
  // Meshes are kept and refilled, so a device's copy of each stays matched to it by serial.
  chunks_.resize(size_t(perSide) * perSide);
  for (int cz = 0; cz < perSide; ++cz)
    for (int cx = 0; cx < perSide; ++cx) {
      TerrainChunk& c = chunks_[size_t(cz) * perSide + cx];
      if (!c.mesh) c.mesh = std::make_shared<Mesh>();
      c.mesh->name = base + " " + std::to_string(cx) + "," + std::to_string(cz);
      const int x0 = cx * side, z0 = cz * side;
      // The last row and column take what is left: 49 cells split into 17, 17 and 15.
      const int x1 = std::min((cx + 1) * side, cells), z1 = std::min((cz + 1) * side, cells);
      grid.fill(*c.mesh, x0, z0, x1, z1);
      c.bounds = c.mesh->bounds();
      if (!c.coarse) c.coarse = std::make_shared<Mesh>();
      c.coarse->name = c.mesh->name + " (coarse)";
      // Needs the fine mesh already filled, as it copies its vertices; that is also why one bounds
      // serves both meshes.
      GroundGrid::fillCoarse(*c.coarse, *c.mesh, x1 - x0, z1 - z0, kCoarseStep);
    }
  chunksData_ = d.serial();
  chunksVersion_ = d.heightVersion();
  return chunks_;
}

void Terrain::onEnable() {
  Graphics::of(runtime()).add(*this);
}
void Terrain::onDisable() {
  Graphics::of(runtime()).remove(*this);
}

void Terrain::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("treeDistance", treeDistance);
  v.field("detailObjectDensity", detailObjectDensity);
  v.field("detailObjectDistance", detailObjectDistance);
  v.field("drawTreesAndFoliage", drawTreesAndFoliage);
  v.field("chunkDetailDistance", chunkDetailDistance);
  v.field("shadowCastingMode", shadowCastingMode);
  v.field("lightmapIndex", lightmapIndex);
  v.field("realtimeLightmapIndex", realtimeLightmapIndex);
  v.field("lightmapScaleOffset", lightmapScaleOffset);
  v.readOnly("terrainData",
             [this] { return Value::string(terrainData ? terrainData->name : std::string()); });
  v.readOnly("treeInstanceCount",
             [this] { return Value::integer(terrainData ? terrainData->treeInstanceCount() : 0); });
}

}  // namespace yolka
