#pragma once
// Takes over the drawing of a terrain's painted trees. On enable every tree
// instance becomes a world-space record and the templates' meshes are grouped
// into batches (same mesh, submesh, material, layer and shadow settings); the
// terrain stops drawing its own trees. Before each game or scene-view camera
// renders, trees within the quality level's model distance are drawn with the
// template's first detail level ("near"), those beyond with its last ("far"), and
// those beyond the draw distance not at all. A template with more than two levels
// shares the band between the model distance and the far-model distance out
// evenly among its middle levels (they count as far). A band of `hysteresis` keeps
// trees on the boundary from flickering, and a camera is reclassified at most
// once per `refreshInterval` seconds of unscaled time unless something that
// decides it changed. Batches are drawn as instanced draws of at most 1023
// matrices (one plain draw per tree part without instancing). Records are kept
// in an order that walks the ground square by square. Every copy goes to the
// renderer with a sphere round it, so a camera draws only the copies it sees,
// packed into as few draws as they fill. Replanting the
// terrain (or new prototypes) rebuilds the records. Disabling gives the terrain
// its trees back at the distance captured on enable.
//
// All cameras share one set of batch lists, so two cameras rendering in turn
// each reclassify on every pass.

#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Terrain.h"

namespace yolka {

class Renderer;

class UniformTreeDistanceLOD : public Component {
  YOLKA_COMPONENT(UniformTreeDistanceLOD)
 public:
  static constexpr int kBatchSize = 1023;  // the most instances one instanced draw takes

  Ref<Terrain> terrain;
  Ref<Camera> targetCamera;  // never consulted: every qualifying camera is served
  // By quality level, lowest first. Most of the forest's triangles are in the near models, and
  // a software renderer pays for every one: the middle model keeps the near one's shape.
  std::vector<float> modelDistances{8.0f, 12.0f, 16.0f, 40.0f};
  // Where the last level begins, by quality level (at or below the model distance: no middle
  // levels are drawn).
  std::vector<float> farModelDistances{40.0f, 70.0f, 110.0f, 160.0f};
  float drawDistance = 0.0f;  // 0 or less: the terrain's own tree distance, captured on enable
  float hysteresis = 0.5f;
  float refreshInterval = 0.1f;  // unscaled seconds

  struct Batch {
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    int layer = 0;
    std::shared_ptr<Material> material;  // the instancing copy
    ShadowCastingMode shadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    std::vector<glm::mat4> matrices;  // refilled at every refresh, capacity kept
    // A run of the batch's matrices, refilled with them: all of them, culled copy by copy.
    struct Draw {
      uint32_t first = 0, count = 0;
      glm::vec3 lo{0.0f}, hi{0.0f};  // world box round the run's trees
      bool near = false;             // near trees and middle levels: culled one by one, by their spheres
    };
    std::vector<Draw> draws;
    std::vector<glm::vec4> spheres;  // world sphere round each matrix's tree, beside matrices
  };
  struct Part {
    int batch = 0;  // into batches()
    glm::mat4 local{1.0f};
    bool identity = true;  // local is the identity: the tree's own matrix goes in as it is
  };
  struct Prototype {
    bool filled = false;
    std::vector<Part> near, far;
    std::vector<std::vector<Part>> middle;  // the levels between the first and the last
    Bounds box;                             // round every part of every level, in the template root's space
  };
  struct Record {
    // What every refresh reads of every tree first, in one cache line with the start of the matrix.
    glm::vec3 position{0.0f};
    int prototype = 0;
    bool near = false;
    bool classified = false;
    glm::mat4 matrix{1.0f};
    glm::vec4 sphere{0.0f};        // round the box: centre and radius
    glm::vec3 lo{0.0f}, hi{0.0f};  // world box round every part of the tree, near and far
    uint64_t order = 0;            // where the tree falls in the walk over the ground
  };
  struct CameraState {
    std::vector<uint8_t> near, classified;  // one entry per record
    int quality = -1;
    double nextRefresh = 0.0;
    float modelDistance = 0.0f, farModelDistance = 0.0f, drawDistance = 0.0f, farClip = 0.0f;
  };

  int NearTrees = 0;
  int FarTrees = 0;

  int InstanceCount() const { return static_cast<int>(records_.size()); }
  Camera* LastRenderedCamera() const { return lastRendered_.get(); }
  float ActiveDistance() const;
  float ActiveFarModelDistance() const;
  float EffectiveDrawDistance() const;
  // The model distance a quality level picks from a list of distances.
  static float activeDistanceFor(const std::vector<float>& distances, int qualityLevel);

  void Initialize();
  void Refresh(Camera& camera);
  void Draw(Camera& camera);
  void Release();
  void RenderForCamera(Camera& camera);

  bool initialized() const { return initialized_; }
  float originalTreeDistance() const { return originalTreeDistance_; }
  const std::vector<Record>& records() const { return records_; }
  const std::vector<std::unique_ptr<Batch>>& batches() const { return batches_; }
  const std::vector<Prototype>& prototypes() const { return prototypes_; }
  int materialCopies() const { return static_cast<int>(materials_.size()); }
  const CameraState* stateOf(const Camera& camera) const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  std::vector<Part> partsOf(const glm::mat4& rootWorldToLocal, const std::vector<Renderer*>& renderers);
  void reloadIfReplanted(const Terrain& t);

  std::vector<Record> records_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> batchPtrs_;  // the same, for the refresh's inner loop
  // The renderer reads a batch's lists when the camera renders: batches let go in the middle
  // of a frame are kept until the next let-go, so nothing it holds dangles.
  std::vector<std::unique_ptr<Batch>> retired_;
  void retireBatches();
  std::vector<Prototype> prototypes_;
  std::vector<std::pair<std::shared_ptr<Material>, std::shared_ptr<Material>>> materials_;  // source -> copy
  std::vector<std::pair<ObjectId, CameraState>> cameraStates_;
  bool initialized_ = false;
  float originalTreeDistance_ = 0.0f;
  uint64_t dataSerial_ = 0, treeVersion_ = 0;  // of the terrain data the records were made from
  Ref<Camera> view_;
  Ref<Camera> lastRendered_;
  int beginSlot_ = 0, preCullSlot_ = 0;
  bool refused_ = false;
};

}  // namespace yolka
