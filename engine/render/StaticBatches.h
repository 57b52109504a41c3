#pragma once
// Props that stand still, merged: the scene's renderers that have not moved through its first
// half second are grouped by material, layer, shadow settings and a square of ground, and each
// group becomes one mesh in world space, drawn (and cast into the shadow map) with one call.
// A member that later moves, changes mesh, material or shadow settings, or is hidden leaves its
// group for good (its triangles are taken out of the group's mesh) and is drawn on its own again.
// Renderers that come later (spawned copies) are never merged, so play itself builds nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace yolka {

class Renderer;
class LODGroup;

class StaticBatches {
 public:
  // Frames a renderer must stand still, from the scene's first rendered frame, to be merged.
  static constexpr int kSettleFrames = 30;
  // Side of the squares of ground a group is cut into, in metres: one draw per material and
  // square, and a square out of view costs no vertices.
  static constexpr float kCell = 64.0f;

  struct Batch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int layer = 0;
    ShadowCastingMode shadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    Bounds bounds;
    int members = 0;  // renderers still in it; 0: nothing left to draw
    std::vector<uint32_t> indices;
  };

  // A new scene: forget everything and watch its renderers from its next frame.
  void reset();
  // Once a frame, before the cameras collect: notes the renderers at the first frame, merges
  // the ones still in place at the settle frame, and lets go of members that changed since.
  void update(const std::vector<Renderer*>& renderers, const std::vector<LODGroup*>& lodGroups);
  // The renderer is going away (disabled or destroyed).
  void forget(Renderer& r);

  const std::vector<Batch>& batches() const { return batches_; }
  int mergedRenderers() const { return merged_; }

 private:
  struct Watch {
    Renderer* renderer;
    glm::mat4 matrix;
    const Mesh* mesh;
    uint64_t meshVersion;
  };
  // One submesh of a member in a batch: its indices are [first, first + count) of the batch's.
  struct Range {
    int batch;
    uint32_t first, count;
    const Material* material;
  };
  struct Member {
    Renderer* renderer = nullptr;  // null once it left
    glm::mat4 matrix;
    const Mesh* mesh;
    uint64_t meshVersion;
    ShadowCastingMode shadows;
    bool receiveShadows;
    int layer;
    size_t firstRange, rangeCount;
  };

  void build(const std::vector<Renderer*>& renderers, const std::vector<LODGroup*>& lodGroups);
  bool unchanged(const Member& m) const;
  void leave(int member);

  int frame_ = 0;
  int merged_ = 0;
  std::vector<Watch> watched_;
  std::vector<Member> members_;
  std::vector<Range> ranges_;
  std::vector<Batch> batches_;
};

}  // namespace yolka
