#pragma once
// Answers one question for the snowfall: is this point under a building's roof?
// Each building becomes a patch: a grid of Cell-sized squares over its footprint
// holding the highest upward-facing roof surface that a ray straight down found.
// Built once (all ray casts happen then); queried for every snow particle in
// every follow step, so a query allocates nothing and reads one cell per patch
// it may be in.

#include <limits>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"

namespace yolka {

class Runtime;
class GameObject;

class WinterSnowRoofMask {
 public:
  static constexpr float Cell = 0.65f;
  static constexpr float kNoRoof = -std::numeric_limits<float>::infinity();

  struct Patch {
    Bounds bounds;               // union of the building's solid collider boxes
    int width = 0;               // cells along x
    int depth = 0;               // cells along z
    std::vector<float> heights;  // row-major by z: (col, row) at row * width + col; kNoRoof where none
  };

  // Rebuilds the patches from the buildings among the objects of one scene.
  void Build(Runtime& rt, int sceneHandle);
  // The same from a list of root objects, in the scene's order.
  void Build(const std::vector<GameObject*>& roots);
  bool Contains(glm::vec3 position) const;
  int BuildingCount() const { return static_cast<int>(patches_.size()); }
  const std::vector<Patch>& patches() const { return patches_; }

  // Lower-cased name matches one of the building names (exact or prefix).
  static bool isBuildingName(std::string_view name);

 private:
  // A patch as the query reads it: the rejection bounds first, then where its cells are.
  struct Probe {
    float minX, minZ, endX, endZ;  // the grid's footprint, extra cells included
    float lowY, highY;             // outside [lowY, highY] a point is never under this roof
    int width, depth;
    int firstHeight;  // into heights_
  };
  void addPatch(Patch patch);
  void buildBuckets();

  std::vector<Patch> patches_;
  std::vector<Probe> probes_;
  std::vector<float> heights_;
  // A coarse grid over all footprints, so a point only meets the patches of its square.
  float bucketMinX_ = 0, bucketMinZ_ = 0, bucketScale_ = 1;  // scale: squares per unit
  int bucketsX_ = 0, bucketsZ_ = 0;
  std::vector<int> bucketStart_;  // bucketsX_ * bucketsZ_ + 1 offsets into bucketProbes_
  std::vector<int> bucketProbes_;
};

}  // namespace yolka
