#pragma once
// Terrain: a height field with texture layers and painted trees. TerrainData is
// the shared resource (copyable: `copy` makes a run-time duplicate); Terrain is
// the component that places and draws it. The terrain draws its own trees
// (instanced, from the prototypes' templates) while treeDistance > 0.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace yolka {

class TerrainLayer {
 public:
  std::string name;
  glm::vec4 diffuseColor{1.0f};  // the layer's colour (stands in for its texture)
  glm::vec2 tileSize{15.0f, 15.0f};
  float smoothness = 0.0f;
};

struct TreePrototype {
  Template prefab;  // an empty template: no trees of this prototype are drawn
  float bendFactor = 0.0f;
};

struct TreeInstance {
  glm::vec3 position{0.0f};  // normalized: 0..1 over the terrain's width, height and length
  float widthScale = 1.0f;
  float heightScale = 1.0f;
  float rotation = 0.0f;  // radians about the vertical axis
  int prototypeIndex = 0;
  glm::vec4 color{1.0f};
};

class TerrainData {
 public:
  TerrainData();
  // A full, independent copy (layers are shared resources and stay shared).
  std::shared_ptr<TerrainData> copy() const { return std::make_shared<TerrainData>(*this); }

  std::string name;

  // World size: width (x), height (y: a normalized height of 1), length (z).
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 s);

  // Square grid of resolution x resolution normalized heights (0..1), row by row along z.
  int heightmapResolution() const { return resolution_; }
  void setHeightmapResolution(int resolution);         // 33..4097; keeps nothing
  float getHeight(int x, int z) const;                 // normalized
  void setHeights(const std::vector<float>& heights);  // resolution squared values, clamped to 0..1
  const std::vector<float>& heights() const { return heights_; }
  // World height above the terrain's origin, bilinear, at normalized (x, z).
  float getInterpolatedHeight(float nx, float nz) const;
  glm::vec3 getInterpolatedNormal(float nx, float nz) const;

  std::vector<std::shared_ptr<TerrainLayer>> terrainLayers;

  const std::vector<TreePrototype>& treePrototypes() const { return prototypes_; }
  void setTreePrototypes(std::vector<TreePrototype> p);
  const std::vector<TreeInstance>& treeInstances() const { return trees_; }
  void setTreeInstances(std::vector<TreeInstance> t);
  int treeInstanceCount() const { return static_cast<int>(trees_.size()); }
  // After changing prototypes' templates: caches built from them are dropped.
  void refreshPrototypes() { ++treeVersion_; }

  uint64_t heightVersion() const { return heightVersion_.value(); }
  uint64_t treeVersion() const { return treeVersion_.value(); }
  uint64_t serial() const { return serial_.value(); }

 private:
  glm::vec3 size_{1000.0f, 600.0f, 1000.0f};
  int resolution_ = 33;
  std::vector<float> heights_;
  std::vector<TreePrototype> prototypes_;
  std::vector<TreeInstance> trees_;
  ChangeCount heightVersion_;
  ChangeCount treeVersion_;
  ResourceSerial serial_;
};

// A square piece of the ground mesh, drawn and culled on its own.
struct TerrainChunk {
  std::shared_ptr<Mesh> mesh;  // in the terrain's local space
  Bounds bounds;               // of that mesh, local
  // The same square for far off: over the same vertices, one in kCoarseStep a side inside
  // and every one on its edges, so it meets a neighbour of either kind without a crack.
  std::shared_ptr<Mesh> coarse;
};

class Terrain : public Component {
  YOLKA_COMPONENT(Terrain)
 public:
  std::shared_ptr<TerrainData> terrainData;
  std::shared_ptr<Material> materialTemplate;
  float treeDistance = 5000.0f;
  float detailObjectDensity = 1.0f;
  float detailObjectDistance = 80.0f;
  bool drawTreesAndFoliage = true;
  // Chunks whose box is farther than this from the camera are drawn coarse (0: never).
  float chunkDetailDistance = 45.0f;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  int lightmapIndex = -1;
  int realtimeLightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

  // The terrain the scene uses: the first enabled one, or null.
  static Terrain* activeTerrain();

  // World height of the ground under a world position (the terrain's origin height outside it).
  float sampleHeight(glm::vec3 worldPosition) const;
  // The drawable mesh of the current data, in the terrain's local space; rebuilt after height changes.
  const Mesh* mesh() const;
  // The same ground cut into squares of at most kChunkQuads x kChunkQuads cells (and at most
  // kMostChunksPerSide a side), so a camera draws only the ones it sees; rebuilt with the mesh.
  const std::vector<TerrainChunk>& chunks() const;
  static constexpr int kChunkQuads = 24;
  static constexpr int kMostChunksPerSide = 8;
  static constexpr int kCoarseStep = 4;

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  mutable std::shared_ptr<Mesh> mesh_;
  mutable uint64_t meshData_ = 0, meshVersion_ = 0;
  mutable std::vector<TerrainChunk> chunks_;
  mutable uint64_t chunksData_ = 0, chunksVersion_ = 0;
};

}  // namespace yolka
