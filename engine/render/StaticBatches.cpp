/*
 * Merges renderers that hold still into shared world-space meshes, and takes a renderer out again
 * as soon as it changes. The first update records what every renderer draws and where; once the
 * settling frames have passed, build groups those still unchanged by material, layer, shadow
 * settings and ground square. From then on each update compares the members with their recorded
 * state and calls leave for those that differ. A renderer's staticMember_ is its index in
 * members_, and each member owns a consecutive run of ranges_, one per material, that locates its
 * triangles in a batch. Entries are therefore blanked rather than erased, so that these indices
 * stay valid.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"

namespace yolka {
namespace {

// Refuses a missing material and render queues from Transparent upwards, since blending depends on
// draw order. rfind with position 0 matches only at the start, so a shader with "Outline" later in
// its name still merges.
bool mergeable(const Material* m) {
  if (!m || m->renderQueue >= RenderQueue::Transparent) return false;
  // Outline shells are switched on and off as the player looks about.
  return m->shader.rfind("Outline", 0) != 0;
}

}  // namespace

// The renderers' back links are cleared first, while members_ still lists them; a link left behind
// would index an emptied list. Setting frame_ to 0 makes the next update start watching afresh.
void StaticBatches::reset() {
  for (Member& m : members_)
    if (m.renderer) m.renderer->staticMember_ = -1;
  frame_ = 0;
  merged_ = 0;
  watched_.clear();
  members_.clear();
  ranges_.clear();
  batches_.clear();
}

// Drops the pointers held to this renderer, which later updates would otherwise dereference. The
// watch list needs searching only up to the settling frame, because build empties it.
void StaticBatches::forget(Renderer& r) {
  if (r.staticMember_ >= 0) leave(r.staticMember_);
  if (frame_ <= kSettleFrames)
    for (Watch& w : watched_)
      if (w.renderer == &r) w.renderer = nullptr;
}

void StaticBatches::update(const std::vector<Renderer*>& renderers, const std::vector<LODGroup*>& lodGroups) {
  if (frame_ == 0) {
    watched_.clear();
    for (Renderer* r : renderers)
      if (const Mesh* mesh = r->drawnMesh())
        watched_.push_back({r, r->transform().localToWorld(), mesh, mesh->version()});
  }
  // The build runs once: frame_ is raised past kSettleFrames just below and stays there until
  // reset.
  if (frame_ == kSettleFrames) build(renderers, lodGroups);
  if (frame_ <= kSettleFrames) {
    ++frame_;
    return;
  }
  // leave only blanks the entry, so members_ keeps its size and order while this loop runs.
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i].renderer && !unchanged(members_[i])) leave(int(i));
}

bool StaticBatches::unchanged(const Member& m) const {
  const Renderer& r = *m.renderer;
  // The mesh pointers are compared before the recorded mesh's version is read, so that mesh is
  // touched only if the renderer still draws it. The material count is checked here too, which
  // keeps the indexing below in bounds.
  if (!r.isVisible() || r.drawnMesh() != m.mesh || m.mesh->version() != m.meshVersion ||
      r.shadowCastingMode != m.shadows || r.receiveShadows != m.receiveShadows ||
      r.gameObject().layer() != m.layer || r.sharedMaterials.size() != m.rangeCount)
    return false;
  for (size_t k = 0; k < m.rangeCount; ++k)
    if (r.sharedMaterials[k].get() != ranges_[m.firstRange + k].material) return false;
  // An exact comparison: the slightest movement takes the renderer out of its batch.
  return r.transform().localToWorld() == m.matrix;
}

void StaticBatches::build(const std::vector<Renderer*>& renderers, const std::vector<LODGroup*>& lodGroups) {
  // Renderers of detail levels come and go with the distance: never merged.
  std::vector<const Renderer*> levelled;
  for (const LODGroup* g : lodGroups)
    for (const LOD& l : g->lods)
      for (const Ref<Renderer>& r : l.renderers)
        if (const Renderer* p = r.get()) levelled.push_back(p);
  // Sorted for the binary search made for each watched renderer below.
  std::sort(levelled.begin(), levelled.end());

  struct Source {
    glm::mat4 matrix;
    glm::mat3 normals;
    const Mesh* mesh;
    int submesh;
  };
  std::vector<std::vector<Source>> sources;
  std::vector<std::pair<int, int>> cells;  // of each batch
  for (const Watch& w : watched_) {
    Renderer* r = w.renderer;
    // The pointer is looked up in the current list before anything is read through it.
    if (!r || std::find(renderers.begin(), renderers.end(), r) == renderers.end()) continue;
    if (!r->isVisible() || std::binary_search(levelled.begin(), levelled.end(), r)) continue;
    if (!dynamic_cast<MeshRenderer*>(r)) continue;
    const Mesh* mesh = r->drawnMesh();
    const glm::mat4& matrix = r->transform().localToWorld();
    // Anything that moved or changed its mesh since the first update is left to draw on its own.
    if (mesh != w.mesh || mesh->version() != w.meshVersion || matrix != w.matrix ||
        mesh->vertexCount() == 0 || r->sharedMaterials.empty())
      continue;
    // One unsuitable material keeps the whole renderer out, so a renderer is never half merged.
    bool ok = true;
    for (const auto& m : r->sharedMaterials) ok = ok && mergeable(m.get());
    if (!ok) continue;
    const Bounds box = mesh->bounds().transformed(matrix);
    // The square comes from the centre of the world box, so a renderer straddling an edge still
    // belongs to one square. floor keeps squares equal in size across zero: -0.5 cells falls in
    // square -1, where a plain cast would give 0.
    const int cx = int(std::floor(box.center.x / kCell)), cz = int(std::floor(box.center.z / kCell));
    // ranges_.size() is taken before this member's ranges are pushed, so it is the index of its
    // first one.
    Member member{r,
                  matrix,
                  mesh,
                  mesh->version(),
                  r->shadowCastingMode,
                  r->receiveShadows,
                  r->gameObject().layer(),
                  ranges_.size(),
                  r->sharedMaterials.size()};
    const int subs = mesh->subMeshCount();
    for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
      // Extra materials repeat the last submesh: three materials on two submeshes use 0, 1, 1.
      const int submesh = std::min(int(i), subs - 1);
      const auto& material = r->sharedMaterials[i];
      // The batch of this material, layer, shadow settings and square.
      int b = 0;
      for (; b < int(batches_.size()); ++b) {
        const Batch& x = batches_[size_t(b)];
        if (x.material == material && x.layer == member.layer && x.shadows == member.shadows &&
            x.receiveShadows == member.receiveShadows && cells[size_t(b)] == std::pair(cx, cz))
          break;
      }
      // batches_, cells and sources grow together, so one index b serves all three.
      if (b == int(batches_.size())) {
        Batch x;
        x.material = material;
        x.layer = member.layer;
        x.shadows = member.shadows;
        x.receiveShadows = member.receiveShadows;
        batches_.push_back(std::move(x));
        cells.emplace_back(cx, cz);
        sources.emplace_back();
      }
      // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
      // 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
      sources[b].push_back({matrix, normals, mesh, submesh});
      // The start and count are placeholders until the batch meshes have been assembled.
      ranges_.push_back({b, 0, 0, material.get()});
    }
    r->staticMember_ = int(members_.size());
    members_.push_back(member);
  }
  watched_.clear();
  watched_.shrink_to_fit();

  // The meshes, in world space. Ranges were made in member order, which is also the order
  // each batch's sources were added in: a running index per batch finds each one's place.
  std::vector<size_t> next(batches_.size(), 0);
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> placed(batches_.size());
  for (size_t b = 0; b < batches_.size(); ++b) {
    Batch& x = batches_[b];
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec4> col, uv0, uv3;
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const Source& s : sources[b]) {
      const Mesh& m = *s.mesh;
      // Every source appends all its mesh's vertices, whichever submesh it draws, so its indices
      // shift by the vertices already there: after a 24-vertex mesh, index 0 becomes 24.
      const uint32_t base = uint32_t(pos.size());
      const auto& p = m.vertices();
      const auto& n = m.normals();
      const auto& c = m.colors();
      const auto& t0 = m.uvs(0);
      const auto& t3 = m.uvs(3);
      for (int v = 0; v < m.vertexCount(); ++v) {
        const glm::vec3 w = glm::vec3(s.matrix * glm::vec4(p[v], 1.0f));
        pos.push_back(w);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        // Channels a mesh lacks are filled with defaults, so every array keeps one entry per
        // vertex.
        const glm::vec3 nn = n.empty() ? glm::vec3(0, 1, 0) : n[v];
        const glm::vec3 wn = s.normals * nn;
        const float len = glm::length(wn);
        nrm.push_back(len > 1e-12f ? wn / len : glm::vec3(0, 1, 0));
        col.push_back(c.empty() ? glm::vec4(1.0f) : c[v]);
        uv0.push_back(t0.empty() ? glm::vec4(0.0f) : t0[v]);
        uv3.push_back(t3.empty() ? glm::vec4(0.0f) : glm::vec4(s.normals * glm::vec3(t3[v]), 0.0f));
      }
      const auto& tri = m.triangles(s.submesh);
      const uint32_t first = uint32_t(x.indices.size());
      for (uint32_t i : tri) x.indices.push_back(base + i);
      placed[b].emplace_back(first, uint32_t(tri.size()));
    }
    x.mesh = std::make_shared<Mesh>("Static " + x.material->name + " " + std::to_string(b));
    x.mesh->setVertices(pos);
    x.mesh->setNormals(nrm);
    x.mesh->setColors(col);
    x.mesh->setUVs(0, std::span<const glm::vec4>(uv0));
    x.mesh->setUVs(3, std::span<const glm::vec4>(uv3));
    x.mesh->setTriangles(x.indices, 0);
    x.bounds = Bounds::fromMinMax(lo, hi);
  }
  for (Range& r : ranges_) {
    // For ranges in batches 0, 1, 0 this reads placed[0][0], placed[1][0], then placed[0][1].
    const auto [first, count] = placed[r.batch][next[r.batch]++];
    r.first = first;
    r.count = count;
    // Counts ranges, not renderers: two materials landing in the same batch add two. leave
    // subtracts in the same way.
    ++batches_[r.batch].members;
  }
  merged_ = int(members_.size());
}

// Returns a renderer to drawing on its own and cuts its triangles out of every batch it was in. A
// second call for the same index does nothing.
void StaticBatches::leave(int index) {
  Member& m = members_[size_t(index)];
  if (!m.renderer) return;
  m.renderer->staticMember_ = -1;
  m.renderer = nullptr;
  --merged_;
  for (size_t k = m.firstRange; k < m.firstRange + m.rangeCount; ++k) {
    Range& r = ranges_[k];
    Batch& b = batches_[size_t(r.batch)];
    // Its triangles out, the later ones moved down (the vertices stay, unused).
    b.indices.erase(b.indices.begin() + r.first, b.indices.begin() + r.first + r.count);
    // With ranges starting at 0, 36 and 72, each 36 long, removing the second moves the third to
    // 36.
    for (Range& o : ranges_)
      if (o.batch == r.batch && o.first > r.first) o.first -= r.count;
    r.count = 0;
    --b.members;
    // The kept vertices mean the remaining indices still point at the right ones, so only the
    // index list is set again.
    b.mesh->setTriangles(b.indices, 0);
  }
}

}  // namespace yolka
