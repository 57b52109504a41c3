#pragma once
// The rendering module: owns the device, keeps the scene's cameras, renderers,
// lights, terrains and particle systems, and renders every enabled camera in
// the runtime's render phase, lowest depth first.
//
// Per camera, in order:
//   1. cameraPreCull(camera) always; beginCameraRendering(camera) too while
//      renderPipelineActive. A component that subscribes to both serves a
//      camera from exactly one of them by testing renderPipelineActive.
//   2. The scene's renderers, terrains and particles, and the draws submitted
//      through drawMesh / drawMeshInstanced for this camera (or for all).
// After the last camera the device finishes the 3D image and `overlay` runs:
// the place for a later module (the interface) to draw over the frame.
//
// The device is the null one unless a back-end is installed with setDevice
// (the desktop app installs the GL device).

#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/System.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Terrain.h"

namespace yolka {

class Runtime;
class Camera;
class Renderer;
class Light;
class LODGroup;
class Terrain;
class ParticleSystem;
class MaterialPropertyBlock;

// Scene-wide lighting and fog, set by the scene.
struct RenderSettings {
  glm::vec3 ambientColor{0.12f, 0.14f, 0.2f};
  bool fog = true;
  glm::vec3 fogColor{0.09f, 0.11f, 0.18f};
  float fogDensity = 0.012f;
  glm::vec3 skyZenithColor{0.01f, 0.015f, 0.05f};
  bool stars = true;
};

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int instancedDrawCalls = 0;
  int instances = 0;
  long triangles = 0;
  int particles = 0;
  int shadowCasterDrawCalls = 0;          // draws of the shadow pass, beside drawCalls
  long shadowCasterTriangles = 0;         // and their triangles, beside triangles
  int renderWidth = 0, renderHeight = 0;  // the 3D view's size in pixels (the render scale applied)
  bool shadowStillRedrawn = false;        // the map of still casters was drawn again (else kept)
};

class Graphics : public System {
 public:
  // The largest instance count one instanced draw takes.
  static constexpr int kMaxInstances = 1023;

  explicit Graphics(Runtime& rt);
  Graphics(Runtime& rt, std::unique_ptr<RenderDevice> device);
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics& of(Runtime& rt);
  static Graphics& current();

  void setDevice(std::unique_ptr<RenderDevice> device);
  RenderDevice& device() { return *device_; }
  bool supportsInstancing() const { return device_->supportsInstancing(); }

  // Draw submission (static: for the current runtime). camera null: every camera this frame;
  // otherwise that camera only. Called from a camera's callbacks, a draw for
  // that camera is drawn in the same pass.
  static void drawMeshInstanced(const Mesh& mesh, int submesh, const Material& material,
                                std::span<const glm::mat4> matrices,
                                const MaterialPropertyBlock* properties = nullptr,
                                ShadowCastingMode shadows = ShadowCastingMode::On, bool receiveShadows = true,
                                int layer = 0, const Camera* camera = nullptr,
                                LightProbeUsage lightProbes = LightProbeUsage::BlendProbes);
  // The same, with a world box round every instance: a camera that cannot see the box skips
  // the draw (it still casts its shadow when the box meets the camera's shadow map). For one
  // camera the matrices are read where they are when it renders, not copied: keep them as they
  // are until then (its own callbacks submit, and it renders right after them).
  static void drawMeshInstanced(const Mesh& mesh, int submesh, const Material& material,
                                std::span<const glm::mat4> matrices, const Bounds& worldBounds,
                                ShadowCastingMode shadows = ShadowCastingMode::On, bool receiveShadows = true,
                                int layer = 0, const Camera* camera = nullptr,
                                LightProbeUsage lightProbes = LightProbeUsage::BlendProbes);
  // Many copies of one mesh part with a world sphere round each (centre, radius): a camera
  // draws the copies it sees, and casts those its shadow map reaches, in instanced draws
  // of up to kMaxInstances. For copies that stand apart (the near trees of a forest). For one
  // camera both lists are read when it renders, as above.
  static void drawMeshInstancedCulled(const Mesh& mesh, int submesh, const Material& material,
                                      std::span<const glm::mat4> matrices, std::span<const glm::vec4> spheres,
                                      ShadowCastingMode shadows = ShadowCastingMode::On,
                                      bool receiveShadows = true, int layer = 0,
                                      const Camera* camera = nullptr,
                                      LightProbeUsage lightProbes = LightProbeUsage::BlendProbes);
  static void drawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                       const Camera* camera = nullptr, int submesh = 0,
                       const MaterialPropertyBlock* properties = nullptr,
                       ShadowCastingMode shadows = ShadowCastingMode::On, bool receiveShadows = true);
  // Many copies of one mesh part: instanced draws of up to kMaxInstances each,
  // or one single draw per matrix where the device has no instancing.
  static void drawMeshBatch(const Mesh& mesh, int submesh, const Material& material,
                            std::span<const glm::mat4> matrices,
                            ShadowCastingMode shadows = ShadowCastingMode::On, bool receiveShadows = true,
                            int layer = 0, const Camera* camera = nullptr);

  void submitInstanced(const Mesh& mesh, int submesh, const Material& material,
                       std::span<const glm::mat4> matrices, ShadowCastingMode shadows, bool receiveShadows,
                       int layer, const Camera* camera, LightProbeUsage lightProbes,
                       const Bounds* worldBounds = nullptr);
  void submitSingle(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                    const Camera* camera, int submesh, ShadowCastingMode shadows, bool receiveShadows);

  // Per-camera callbacks (see the top of this file).
  Signal<Camera&> beginCameraRendering;
  Signal<Camera&> cameraPreCull;
  bool renderPipelineActive = false;
  // After the 3D frame: width and height of the screen in pixels.
  Signal<int, int> overlay;

  RenderSettings settings;
  const FrameStats& lastFrame() const { return stats_; }
  // "frame 1.42 ms, 23 draw calls, 80792 triangles, 0 allocations, 0 GL queries; 3D 960x540": the
  // last frame, for the console and F3.
  std::string statsLine() const;

  // Scene registries (the components add and remove themselves).
  void add(Camera& c);
  void remove(Camera& c);
  void add(Renderer& r);
  void remove(Renderer& r);
  void add(Light& l);
  void remove(Light& l);
  void add(LODGroup& g);
  void remove(LODGroup& g);
  void add(Terrain& t);
  void remove(Terrain& t);
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Terrain*>& terrains() const { return terrains_; }
  // The props merged because they stand still.
  const StaticBatches& staticBatches() const { return staticBatches_; }

  // Renders one frame now (the render phase calls this).
  void render() override;
  void sceneUnloaded() override;

 private:
  struct Queued {
    DrawItem item;
    size_t firstMatrix;  // into queuedMatrices_
    ObjectId camera;     // empty: every camera
    Bounds bounds;       // world box round the draw, when bounded
    bool bounded = false;
    int culledCopies = 0;  // more than 0: copies culled one by one, their spheres from firstSphere
    size_t firstSphere = 0;
    const glm::mat4* keptMatrices = nullptr;  // the caller's, read when the camera renders
    const glm::vec4* keptSpheres = nullptr;
  };
  struct TreePart {
    std::shared_ptr<Mesh> mesh;
    int submesh;
    std::shared_ptr<Material> material;
    glm::mat4 local;
    ShadowCastingMode shadows;
    bool receiveShadows;
    int layer;
  };
  struct TreePrototypeParts {
    std::vector<TreePart> near, far;  // far: the last detail level, when the template has two or more
    float radius = 0.0f;              // bounding radius about the root, for culling
  };
  // A square of ground holding some trees of one prototype, culled as one before its trees are.
  struct TreeCell {
    glm::vec3 centre;  // of the box round its trees (whole trees, for the frustum)
    float radius;      // of that box
    glm::vec2 lo, hi;  // box of the tree roots on the ground, for the draw distance
    uint32_t first, count;
  };
  // One prototype's trees placed in the world, computed once: the matrix of every
  // mesh part of every tree (part-major: part k of tree i at k * trees + i), and
  // per tree its root and cull radius, in cell order.
  struct PlacedTrees {
    size_t trees = 0;
    std::vector<glm::vec4> spheres;
    std::vector<glm::mat4> near, far;
    std::vector<TreeCell> cells;
  };
  struct TreeCache {
    uint64_t dataSerial = 0, treeVersion = 0;
    std::vector<TreePrototypeParts> prototypes;
    glm::mat4 placedFor{0.0f};  // the terrain's world matrix the placements were made under
    std::vector<PlacedTrees> placed;
  };
  struct TreeRun {
    uint32_t first, count;
  };

  void renderCamera(Camera& camera, int width, int height);
  void collect(Camera& camera, const CameraView& view);
  void collectTerrainTrees(Terrain& t, const CameraView& view, uint32_t mask);
  void placeTrees(const Terrain& t, TreeCache& cache);
  void pushTreeParts(const std::vector<TreePart>& parts, const std::vector<glm::mat4>& matrices, size_t trees,
                     const std::vector<TreeRun>& runs, uint32_t mask);
  void fillLighting(const glm::vec3& cameraPosition, SceneLighting& out) const;
  void fillShadow(const Camera& camera, CameraView& view) const;
  void renderShadows(const CameraView& view);
  void stepParticles();
  void pushDraw(const DrawItem& item, size_t firstMatrix, float sortKey, const Bounds* bounds = nullptr);

  Runtime& rt_;
  std::unique_ptr<RenderDevice> device_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<LODGroup*> lodGroups_;
  std::vector<Terrain*> terrains_;
  std::vector<ParticleSystem*> particles_;

  std::vector<Queued> queued_;
  std::vector<glm::mat4> queuedMatrices_;
  std::vector<glm::vec4> queuedSpheres_;

  // Per-camera scratch, kept between frames so steady frames allocate nothing.
  struct Pending {
    DrawItem item;
    size_t firstMatrix;
    float sortKey;
    int queue;
    size_t order;   // submission order, the last tie-break
    Bounds bounds;  // world box, when bounded: the shadow pass skips casters outside its map
    bool bounded;
    bool inFrame;                     // matrices in frameMatrices_ (else in queuedMatrices_)
    bool still = false;               // a caster that stands still (ground, merged props, trees)
    const glm::mat4* kept = nullptr;  // or the caller's own
  };
  std::vector<Pending> pending_;
  std::vector<glm::mat4> frameMatrices_;
  std::vector<glm::mat4> shadowOnly_;  // copies of a culled-copies draw that only cast
  std::vector<glm::mat4> viewOnly_;    // copies of a culled-copies draw in view but off the shadow map
  std::vector<Camera*> cameraOrder_;
  std::vector<const Renderer*> lodHidden_;
  std::vector<std::pair<const Terrain*, TreeCache>> treeCaches_;
  std::vector<TreeRun> nearRuns_, farRuns_;
  StaticBatches staticBatches_;
  // A terrain's coarse chunks in one mesh, drawn in one call: the chunks far enough off to be
  // drawn coarse, the index list rewritten only when that set changes (a chunk's edge crossed).
  struct FarGround {
    const Terrain* terrain = nullptr;
    uint64_t dataSerial = 0, heightVersion = 0;         // of the chunks it was made from
    std::shared_ptr<Mesh> mesh;                         // every coarse chunk, in the terrain's space
    std::vector<std::vector<uint32_t>> chunkTriangles;  // each coarse chunk's, into the mesh
    // The chunks its triangles hold now: 0 none, 1 out of every point light's reach (submesh 0),
    // 2 within one's (submesh 1, drawn with the lights): a light costs every pixel it is bound for.
    std::vector<uint8_t> drawn;
    std::vector<uint32_t> indices;
    Bounds bounds[2];  // round the chunks of each submesh, in the terrain's space
  };
  FarGround& farGroundOf(const Terrain& t, const std::vector<TerrainChunk>& chunks);
  std::vector<FarGround> farGrounds_;
  std::vector<uint8_t> farScratch_;
  // The frame's draws of scene renderers, before copies of one part are gathered.
  struct RendererDraw {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    ShadowCastingMode shadows;
    bool receiveShadows;
    int layer;
    const glm::mat4* matrix;
    Bounds bounds;
    float sortKey;
    uint32_t order;
    int castSubmeshes;  // submeshes its shadow draw covers
  };
  std::vector<RendererDraw> rendererDraws_;
  // The shadow pass's casters, grouped by mesh part into instanced draws.
  struct Caster {
    bool moving;
    uint64_t mesh;
    int submesh;
    int submeshes;
    uint32_t pending;
  };
  void drawCasters(size_t from, size_t to);
  uint64_t stillSignature(const CameraView& view, size_t stillCasters) const;
  // What the device's kept map of still casters holds: a signature of them and of the map's place.
  uint64_t keptSignature_ = 0;
  ObjectId keptCamera_;
  std::vector<Caster> casters_;
  std::vector<glm::mat4> casterMatrices_;
  std::vector<DrawItem> casterDraws_;
  std::vector<glm::mat4> drawMatrices_;  // the camera's copies in draw order, for setInstances
  FrameStats stats_;
};

class MaterialPropertyBlock {
 public:
  bool empty() const { return true; }
};

}  // namespace yolka
