/*
 * Turns a frame's scene objects and submitted draws into device calls. Objects sit in registries
 * and submitted draws wait in a queue until render() steps the particles, updates the merged props
 * and visits the cameras by depth. For a camera, collect gathers draws into pending_,
 * renderShadows draws the casters among them, and renderCamera sorts the list and hands it to the
 * device. Entries in pending_ mostly name their matrices by offset into frameMatrices_ or
 * queuedMatrices_, so neither list may change between collect and the end of that camera.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/null/NullDevice.h"

namespace yolka {
namespace {

// Registering the same object twice leaves one entry, so a single removeOne takes it out again.
// New entries go to the end, which makes registration order the tie-break for cameras of equal
// depth.
template <class T>
void addUnique(std::vector<T*>& v, T& x) {
  if (std::find(v.begin(), v.end(), &x) == v.end()) v.push_back(&x);
}
// Erases in place rather than swapping with the last entry, so the others keep their order. An
// object that was not registered is ignored.
template <class T>
void removeOne(std::vector<T*>& v, T& x) {
  auto it = std::find(v.begin(), v.end(), &x);
  if (it != v.end()) v.erase(it);
}

// The six planes of a view-projection matrix (OpenGL clip range), pointing inwards.
struct Frustum {
  // In order: left, right, bottom, top, near, far. sphereSides picks planes by these indices, so
  // the order must not change.
  glm::vec4 planes[6];
  // glm stores columns, so m[c][r] with a fixed r reads out one row. A point is inside the clip
  // range when -w <= x <= w, and the same for y and z; for x that is (r3 + r0)·p >= 0 and (r3 -
  // r0)·p >= 0, which gives a plane each.
  explicit Frustum(const glm::mat4& m) {
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // With normals of length one, dot + w is a distance in world units and can be compared with a
    // radius.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane: a centre 3 behind is dropped with
  // radius 2 and passes with radius 4. A sphere outside near a corner may pass, which costs a draw
  // but loses nothing visible.
  bool sphere(glm::vec3 c, float r) const {
    for (auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
  // Left, right and near only: for many small things on the ground, which the top, bottom
  // and far planes seldom cut (so a few more pass, never fewer).
  bool sphereSides(glm::vec3 c, float r) const {
    // Left, right and near, by their place in planes.
    for (int i : {0, 1, 4})
      if (glm::dot(glm::vec3(planes[i]), c) + planes[i].w < -r) return false;
    return true;
  }
  // The extents projected on the normal tell how far the box reaches towards the plane. With n =
  // (0.6, 0.8, 0) and extents (1, 2, 3) that is 0.6 + 1.6 = 2.2, so the box is dropped once its
  // centre is more than 2.2 behind the plane.
  bool box(const Bounds& b) const {
    for (auto& p : planes) {
      const glm::vec3 n(p);
      if (glm::dot(n, b.center) + p.w < -glm::dot(glm::abs(n), b.extents)) return false;
    }
    return true;
  }
  enum class Side { Outside, Partly, Inside };
  // Inside needs the sphere to clear all six planes by its radius. Partly does not end the loop,
  // because a later plane may still put the sphere outside. Tree cells use Inside to skip the test
  // of their single trees.
  Side classify(glm::vec3 c, float r) const {
    Side side = Side::Inside;
    for (auto& p : planes) {
      const float d = glm::dot(glm::vec3(p), c) + p.w;
      if (d < -r) return Side::Outside;
      if (d < r) side = Side::Partly;
    }
    return side;
  }
};

// Made on first use and held by the static, so the raw pointer that collect puts in a DrawItem
// stays valid after the returned handle is gone.
std::shared_ptr<Material> defaultTerrainMaterial() {
  static auto m = std::make_shared<Material>("Terrain", "Default-Terrain");
  return m;
}
// The queue is set here because pushDraw copies it from the material: it places particles after
// the opaque draws and sorts them far to near.
std::shared_ptr<Material> defaultParticleMaterial() {
  static auto m = [] {
    auto p = std::make_shared<Material>("Particles", "Default-Particle");
    p->renderQueue = RenderQueue::Transparent;
    return p;
  }();
  return m;
}

// The root itself is exempt, since it has no parent and is inactive by construction. With the root
// off and a child on, the child counts as active; a child switched off makes itself and everything
// below it inactive.
bool activeChainInTemplate(const GameObject& o) {
  // In a template built inactive, "active" means every object up to the root is active itself.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf() && t->parent()) return false;
  return true;
}

}  // namespace

Graphics::Graphics(Runtime& rt) : Graphics(rt, nullptr) {}
// The device is set before the system is registered, so the runtime never meets a Graphics without
// one.
Graphics::Graphics(Runtime& rt, std::unique_ptr<RenderDevice> device) : rt_(rt) {
  setDevice(std::move(device));
  rt_.addSystem(*this);
}
Graphics::~Graphics() {
  rt_.removeSystem(*this);
}

Graphics& Graphics::of(Runtime& rt) {
  return rt.module<Graphics>();
}

// Allocations are left out as "not counted" when the runtime reports a negative number, and the
// shadow part appears only if the frame had shadow draws. snprintf cuts a text that would not fit
// the buffer.
std::string Graphics::statsLine() const {
  const FrameCost& cost = rt_.lastFrameCost();
  char line[200];
  std::snprintf(line, sizeof line, "frame %.2f ms, %d draw calls, %ld triangles, ", cost.seconds * 1000.0,
                stats_.drawCalls, stats_.triangles);
  // The buffer's text is copied into a string here because the same buffer is written again below.
  std::string text = std::string(line) +
                     (cost.allocations < 0 ? std::string("allocations not counted")
                                           : std::to_string(cost.allocations) + " allocations") +
                     ", " + std::to_string(cost.glQueries) + " GL queries";
  if (stats_.shadowCasterDrawCalls > 0) {
    std::snprintf(line, sizeof line, "; shadow pass %d draw calls, %ld triangles",
                  stats_.shadowCasterDrawCalls, stats_.shadowCasterTriangles);
    text += line;
  }
  std::snprintf(line, sizeof line, "; 3D %dx%d", stats_.renderWidth, stats_.renderHeight);
  text += line;
  return text;
}
Graphics& Graphics::current() {
  return of(Runtime::current());
}

void Graphics::setDevice(std::unique_ptr<RenderDevice> device) {
  // Headless runs stay quiet; a real device says which one it is.
  if (device) logInfo(std::string("render device: ") + device->name());
  // A null device becomes a NullDevice, so the rest of the code uses device_ without a check.
  device_ = device ? std::move(device) : std::make_unique<NullDevice>();
  keptSignature_ = 0;  // a new device keeps no map yet
}

// ---------------------------------------------------------------- registries

void Graphics::add(Camera& c) {
  addUnique(cameras_, c);
}
void Graphics::remove(Camera& c) {
  removeOne(cameras_, c);
}
void Graphics::add(Renderer& r) {
  addUnique(renderers_, r);
}
void Graphics::remove(Renderer& r) {
  // staticBatches_ works from this list when render() updates it, so it is told of the removal at
  // once instead of at the next update.
  removeOne(renderers_, r);
  staticBatches_.forget(r);
}
void Graphics::add(Light& l) {
  addUnique(lights_, l);
}
void Graphics::remove(Light& l) {
  removeOne(lights_, l);
}
void Graphics::add(LODGroup& g) {
  addUnique(lodGroups_, g);
}
void Graphics::remove(LODGroup& g) {
  removeOne(lodGroups_, g);
}
void Graphics::add(Terrain& t) {
  addUnique(terrains_, t);
}
void Graphics::remove(Terrain& t) {
  // Both caches are looked up by the terrain's address, so their entries leave with it; a terrain
  // registered again gets new ones.
  removeOne(terrains_, t);
  std::erase_if(treeCaches_, [&](auto& e) { return e.first == &t; });
  std::erase_if(farGrounds_, [&](const FarGround& f) { return f.terrain == &t; });
}
void Graphics::add(ParticleSystem& p) {
  addUnique(particles_, p);
}
void Graphics::remove(ParticleSystem& p) {
  removeOne(particles_, p);
}

// Queued draws hold raw mesh and material pointers, which must not outlive the scene they came
// from. The registries are not touched here; objects leave those through remove(). Clearing the
// signature makes the next shadow pass draw the still casters again.
void Graphics::sceneUnloaded() {
  queued_.clear();
  queuedMatrices_.clear();
  queuedSpheres_.clear();
  treeCaches_.clear();
  farGrounds_.clear();
  staticBatches_.reset();
  keptSignature_ = 0;
}

// ---------------------------------------------------------------- submission

namespace {
// Declared ahead because drawMeshInstancedCulled calls it before its definition; the unnamed
// namespaces of one source file are the same namespace.
bool submeshValid(const Mesh& mesh, int submesh);
}  // namespace

// No box is given, so collect draws the copies for each matching camera without a view test. The
// overload with bounds or drawMeshInstancedCulled allows culling.
void Graphics::drawMeshInstanced(const Mesh& mesh, int submesh, const Material& material,
                                 std::span<const glm::mat4> matrices, const MaterialPropertyBlock*,
                                 ShadowCastingMode shadows, bool receiveShadows, int layer,
                                 const Camera* camera, LightProbeUsage lightProbes) {
  current().submitInstanced(mesh, submesh, material, matrices, shadows, receiveShadows, layer, camera,
                            lightProbes);
}

// The box must enclose all the copies, as collect keeps or drops them by it alone. If the call is
// split, each piece carries the whole box. The box is copied; for the matrices see
// submitInstanced.
void Graphics::drawMeshInstanced(const Mesh& mesh, int submesh, const Material& material,
                                 std::span<const glm::mat4> matrices, const Bounds& worldBounds,
                                 ShadowCastingMode shadows, bool receiveShadows, int layer,
                                 const Camera* camera, LightProbeUsage lightProbes) {
  current().submitInstanced(mesh, submesh, material, matrices, shadows, receiveShadows, layer, camera,
                            lightProbes, &worldBounds);
}

// Queues copies that are culled one by one. A sphere holds the world centre in xyz and the radius
// in w, and spheres[i] belongs to matrices[i]. If the counts differ the pairing is unknown, so the
// copies go through submitInstanced and are drawn without culling.
void Graphics::drawMeshInstancedCulled(const Mesh& mesh, int submesh, const Material& material,
                                       std::span<const glm::mat4> matrices,
                                       std::span<const glm::vec4> spheres, ShadowCastingMode shadows,
                                       bool receiveShadows, int layer, const Camera* camera,
                                       LightProbeUsage lightProbes) {
  Graphics& g = current();
  if (spheres.size() != matrices.size()) {
    static bool told = false;
    if (!told)
      logError("drawMeshInstancedCulled of mesh \"" + mesh.name + "\" has " +
               std::to_string(matrices.size()) + " matrices and " + std::to_string(spheres.size()) +
               " spheres; they go one to one (the copies are drawn uncut)");
    told = true;
    g.submitInstanced(mesh, submesh, material, matrices, shadows, receiveShadows, layer, camera, lightProbes);
    return;
  }
  if (matrices.empty() || !submeshValid(mesh, submesh)) return;
  // Without instancing the copies become single draws and the spheres are not used.
  if (!g.supportsInstancing()) {
    for (const glm::mat4& m : matrices)
      g.submitSingle(mesh, m, material, layer, camera, submesh, shadows, receiveShadows);
    return;
  }
  // One entry for all the copies: they are cut into draws of kMaxInstances once culled.
  Queued q;
  // The count starts at 0 and is set in collect, once the copies in view are known and cut into
  // draws.
  q.item = DrawItem{&mesh,
                    submesh,
                    &material,
                    nullptr,
                    0,
                    true,
                    shadows,
                    receiveShadows,
                    layer,
                    lightProbes,
                    DrawSource::Submitted};
  // Offsets rather than pointers, because later submissions may make these vectors grow and move.
  q.firstMatrix = g.queuedMatrices_.size();
  // An empty id means every camera; collect skips an entry only when its id is set and differs.
  q.camera = camera ? camera->id() : ObjectId{};
  q.culledCopies = int(matrices.size());
  q.firstSphere = g.queuedSpheres_.size();
  // With a camera given, only the caller's pointers are stored: both arrays must stay alive and
  // unchanged until that camera has rendered or the frame has ended. Without one, the data is
  // copied and the caller may free it at once.
  if (camera) {
    q.keptMatrices = matrices.data();
    q.keptSpheres = spheres.data();
  } else {
    g.queuedMatrices_.insert(g.queuedMatrices_.end(), matrices.begin(), matrices.end());
    g.queuedSpheres_.insert(g.queuedSpheres_.end(), spheres.begin(), spheres.end());
  }
  g.queued_.push_back(q);
}

void Graphics::drawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                        const Camera* camera, int submesh, const MaterialPropertyBlock*,
                        ShadowCastingMode shadows, bool receiveShadows) {
  current().submitSingle(mesh, matrix, material, layer, camera, submesh, shadows, receiveShadows);
}

// Cuts the list here so that submitInstanced gets no more than it takes in one call and does not
// warn. With its limit of 1023, 2500 matrices become calls of 1023, 1023 and 454.
void Graphics::drawMeshBatch(const Mesh& mesh, int submesh, const Material& material,
                             std::span<const glm::mat4> matrices, ShadowCastingMode shadows,
                             bool receiveShadows, int layer, const Camera* camera) {
  Graphics& g = current();
  if (g.supportsInstancing()) {
    for (size_t first = 0; first < matrices.size(); first += kMaxInstances) {
      size_t k = std::min<size_t>(matrices.size() - first, kMaxInstances);
      g.submitInstanced(mesh, submesh, material, matrices.subspan(first, k), shadows, receiveShadows, layer,
                        camera, LightProbeUsage::BlendProbes);
    }
  } else {
    for (const glm::mat4& m : matrices)
      g.submitSingle(mesh, m, material, layer, camera, submesh, shadows, receiveShadows);
  }
}

namespace {
// Submeshes run from 0 to the count minus one. The flag is shared by all meshes, so the first bad
// draw of the run is logged and later ones are skipped in silence.
bool submeshValid(const Mesh& mesh, int submesh) {
  if (submesh >= 0 && submesh < mesh.subMeshCount()) return true;
  static bool told = false;
  if (!told)
    logError("draw of mesh \"" + mesh.name + "\" asks for submesh " + std::to_string(submesh) + " of " +
             std::to_string(mesh.subMeshCount()) + "; the draw is skipped");
  told = true;
  return false;
}
}  // namespace

// Queues one entry for each run of up to kMaxInstances matrices. With no matrices or a bad submesh
// nothing is queued. Mesh and material are held by address, so they must live until the frame has
// been rendered.
void Graphics::submitInstanced(const Mesh& mesh, int submesh, const Material& material,
                               std::span<const glm::mat4> matrices, ShadowCastingMode shadows,
                               bool receiveShadows, int layer, const Camera* camera,
                               LightProbeUsage lightProbes, const Bounds* worldBounds) {
  if (matrices.empty() || !submeshValid(mesh, submesh)) return;
  if (matrices.size() > size_t(kMaxInstances)) {
    static bool told = false;
    if (!told)
      logWarning("drawMeshInstanced takes at most 1023 matrices a call; " + std::to_string(matrices.size()) +
                 " were split into several draws (use Graphics::drawMeshBatch)");
    told = true;
  }
  // The box is not passed on to the single draws, so on such a device these copies are drawn
  // without culling.
  if (!supportsInstancing()) {
    for (const glm::mat4& m : matrices)
      submitSingle(mesh, m, material, layer, camera, submesh, shadows, receiveShadows);
    return;
  }
  for (size_t first = 0; first < matrices.size(); first += kMaxInstances) {
    size_t k = std::min<size_t>(matrices.size() - first, kMaxInstances);
    Queued q;
    q.item = DrawItem{&mesh,
                      submesh,
                      &material,
                      nullptr,
                      int(k),
                      true,
                      shadows,
                      receiveShadows,
                      layer,
                      lightProbes,
                      DrawSource::Submitted};
    q.firstMatrix = queuedMatrices_.size();
    q.camera = camera ? camera->id() : ObjectId{};
    if (worldBounds) {
      q.bounds = *worldBounds;
      q.bounded = true;
    }
    // The caller's matrices are pointed to instead of copied only for a boxed draw bound to one
    // camera, and must then live until that camera has rendered. Both conditions matter: collect
    // reads keptMatrices on its boxed path, while an entry without a box is read from
    // queuedMatrices_ at firstMatrix.
    if (worldBounds && camera)
      q.keptMatrices = matrices.data() + first;
    else
      queuedMatrices_.insert(queuedMatrices_.end(), matrices.begin() + first, matrices.begin() + first + k);
    queued_.push_back(q);
  }
}

// Queues one copy as a plain draw. The matrix is copied, so a temporary will do; the mesh and the
// material are held by address. The entry has no box and is therefore not culled.
void Graphics::submitSingle(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                            const Camera* camera, int submesh, ShadowCastingMode shadows,
                            bool receiveShadows) {
  if (!submeshValid(mesh, submesh)) return;
  Queued q;
  q.item = DrawItem{&mesh,
                    submesh,
                    &material,
                    nullptr,
                    1,
                    false,
                    shadows,
                    receiveShadows,
                    layer,
                    LightProbeUsage::BlendProbes,
                    DrawSource::Submitted};
  q.firstMatrix = queuedMatrices_.size();
  q.camera = camera ? camera->id() : ObjectId{};
  queuedMatrices_.push_back(matrix);
  queued_.push_back(q);
}

// ---------------------------------------------------------------- frame

void Graphics::stepParticles() {
  // Runs once a frame, before the cameras, so several cameras see the same particles and none
  // advances them twice.
  const float dt = rt_.time().deltaTime;
  for (ParticleSystem* p : particles_)
    if (p->isActiveAndEnabled()) p->step(dt);
}

void Graphics::render() {
  // At least 1 each way, since the camera's aspect divides by the height.
  const int w = std::max(device_->width(), 1), h = std::max(device_->height(), 1);
  stats_ = {};
  stepParticles();
  // The scale goes to the device before its render size is read back, so the statistics describe
  // this frame.
  device_->setRenderScale(QualitySettings::of(rt_).renderScale());
  stats_.renderWidth = device_->renderWidth();
  stats_.renderHeight = device_->renderHeight();
  device_->beginFrame();
  // Must come before the cameras: collect draws the batches and skips the renderers that were
  // merged into them.
  staticBatches_.update(renderers_, lodGroups_);
  // The loop walks a copy because callbacks may add or remove cameras while it runs. A camera
  // added now waits for the next frame. One removed is found missing from cameras_ by comparing
  // addresses, before its pointer is followed.
  cameraOrder_ = cameras_;
  // Insertion sort: stable like std::stable_sort, without its scratch buffer, and there are few cameras.
  for (size_t i = 1; i < cameraOrder_.size(); ++i)
    for (size_t j = i; j > 0 && cameraOrder_[j]->depth < cameraOrder_[j - 1]->depth; --j)
      std::swap(cameraOrder_[j], cameraOrder_[j - 1]);
  for (Camera* c : cameraOrder_) {
    // A callback of an earlier camera may have switched this one off.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) continue;
    renderCamera(*c, w, h);
  }
  device_->endFrame();
  // Submitted draws last one frame. This also drops those bound to a camera that did not render.
  queued_.clear();
  queuedMatrices_.clear();
  queuedSpheres_.clear();
  // The frame is already closed here, so a failing overlay is logged and does not carry its
  // exception out of render().
  try {
    overlay.emit(w, h);
  } catch (const std::exception& e) {
    logError(std::string("an overlay drawn after the frame failed: ") + e.what());
  }
}

// Picks the strongest enabled directional light as the sun, the first registered winning a tie,
// and up to four of the other lights, which are all passed on as point lights. fillShadow chooses
// its sun by the same rule, so the light that shades is the light that casts.
void Graphics::fillLighting(const glm::vec3& eye, SceneLighting& out) const {
  out.ambientColor = settings.ambientColor;
  out.fog = settings.fog;
  out.fogColor = settings.fogColor;
  out.fogDensity = settings.fogDensity * QualitySettings::of(rt_).fogDensityScale();
  const Light* sun = nullptr;
  const Light* near[4] = {};
  float nearD[4] = {};
  int n = 0;
  for (const Light* l : lights_) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0.0f) continue;
    if (l->type == LightType::Directional) {
      if (!sun || l->intensity > sun->intensity) sun = l;
      continue;
    }
    // Negative when the eye is inside the light's range. A light 30 away with range 25 counts as 5
    // and goes before one 10 away with range 2, which counts as 8.
    float d = glm::distance(l->transform().position(), eye) - l->range;
    // Keep the four nearest, by distance to the edge of their range.
    int slot = n < 4 ? n++ : -1;
    // All four places are taken: the farthest of them is replaced if this light is nearer,
    // otherwise this light is dropped. The four end up in no particular order.
    if (slot < 0) {
      int worst = 0;
      for (int i = 1; i < 4; ++i)
        if (nearD[i] > nearD[worst]) worst = i;
      if (d >= nearD[worst]) continue;
      slot = worst;
    }
    near[slot] = l;
    nearD[slot] = d;
  }
  if (sun) {
    out.lightDirection = sun->transform().forward();
    out.lightColor = glm::vec3(sun->color) * sun->intensity;
  } else {
    // With no sun the colour is black and the direction keeps the value it came in with.
    out.lightColor = glm::vec3(0.0f);
  }
  out.pointLightCount = n;
  for (int i = 0; i < n; ++i) {
    out.pointLights[i].position = near[i]->transform().position();
    out.pointLights[i].color = glm::vec3(near[i]->color) * near[i]->intensity;
    // The floor keeps a light with a zero or negative range from reaching the device as such.
    out.pointLights[i].range = std::max(near[i]->range, 0.01f);
  }
}

// The list's size before the push becomes the order number, which settles ties in the sorts. The
// last flag tells which list firstMatrix points into: queuedMatrices_ for submitted draws,
// frameMatrices_ for the rest. Callers correct pending_.back() afterwards where that does not
// hold. The material must not be null, as its queue is read here.
void Graphics::pushDraw(const DrawItem& item, size_t firstMatrix, float sortKey, const Bounds* bounds) {
  pending_.push_back({item, firstMatrix, sortKey, item.material->renderQueue, pending_.size(),
                      bounds ? *bounds : Bounds{}, bounds != nullptr, item.source != DrawSource::Submitted});
}

// The callbacks run before the view is computed and before the queue is read, so a camera they
// move renders from its new place and draws they submit still reach it.
void Graphics::renderCamera(Camera& camera, int w, int h) {
  if (!camera.isActiveAndEnabled()) return;
  // Subscribers guard their own work (Runtime::guard); this is the last line, so a
  // failing one costs this camera's remaining callbacks and never the frame.
  auto callbacks = [&](Signal<Camera&>& signal, const char* what) {
    try {
      signal.emit(camera);
    } catch (const std::exception& e) {
      logError(std::string(what) + " of " + describeObject(&camera) + " failed: " + e.what());
    }
  };
  callbacks(cameraPreCull, "pre-cull callback");
  if (renderPipelineActive) callbacks(beginCameraRendering, "begin-rendering callback");
  // Asked again because a callback may have switched the camera off.
  if (!camera.isActiveAndEnabled()) return;

  CameraView view;
  view.camera = camera.id();
  int tw = w, th = h;
  if (camera.targetTexture) {
    tw = std::max(camera.targetTexture->width, 1);
    th = std::max(camera.targetTexture->height, 1);
    view.offscreen = true;
  }
  // Kept on the camera so that aspect() answers with the last render's value; a 1920 by 1080
  // target gives about 1.78.
  camera.aspect_ = float(tw) / float(th);
  view.view = camera.worldToCameraMatrix();
  const QualitySettings& quality = QualitySettings::of(rt_);
  // The scaled distance goes into the projection and also into view.farClip, which limits how far
  // out trees are collected.
  view.farClip = camera.farClipPlane * quality.drawDistanceScale();
  view.projection = camera.projectionMatrix(camera.aspect_, view.farClip);
  view.position = camera.transform().position();
  view.backgroundColor = camera.backgroundColor;
  const CameraRenderData* data = camera.gameObject().get<CameraRenderData>();
  const bool overlayCamera = data && data->renderType == CameraRenderType::Overlay;
  // An overlay keeps the colours already drawn whatever its clear flags say, and since drawSky
  // depends on clearColor it draws no sky either.
  view.clearColor = !overlayCamera && (camera.clearFlags == CameraClearFlags::Skybox ||
                                       camera.clearFlags == CameraClearFlags::SolidColor);
  view.drawSky = view.clearColor && camera.clearFlags == CameraClearFlags::Skybox;
  fillLighting(view.position, view.lighting);
  // Filled before collect, which reads the shadow map's place to keep casters that the view itself
  // misses.
  fillShadow(camera, view);

  collect(camera, view);
  ++stats_.cameras;
  // Must stay between collect and the sort below: casters_ holds indices into pending_, and the
  // sort moves its entries.
  renderShadows(view);
  device_->beginCamera(view);
  const bool shadowMap = view.shadow.resolution > 0;
  // Without a map the identity only gives the object something valid to be built from; shadowMap
  // is tested before it is used.
  const Frustum map(shadowMap ? view.shadow.lightViewProj : glm::mat4(1.0f));
  // Ties keep submission order (the order number), so std::sort serves without stable_sort's buffer.
  std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= RenderQueue::Transparent) {
      if (a.sortKey != b.sortKey) return a.sortKey > b.sortKey;  // far to near
    } else if (a.item.material != b.item.material && a.item.material->serial() != b.item.material->serial()) {
      return a.item.material->serial() < b.item.material->serial();
    } else if (a.sortKey != b.sortKey) {
      // Near to far within a material: a software renderer skips the hidden pixels behind.
      return a.sortKey < b.sortKey;
    } else if (a.item.mesh && b.item.mesh && a.item.mesh->serial() != b.item.mesh->serial()) {
      return a.item.mesh->serial() < b.item.mesh->serial();
    }
    return a.order < b.order;
  });
  // Every copy of the camera's draws in one list, in draw order, handed to the device at once.
  drawMatrices_.clear();
  // firstInstance is the draw's place in drawMatrices_: draws of 3, 1 and 5 copies start at 0, 3
  // and 4. The draws skipped here must be the ones skipped in the loop below, or a draw would
  // arrive there without its matrices in the list.
  for (Pending& p : pending_) {
    if (!p.item.mesh || p.item.shadows == ShadowCastingMode::ShadowsOnly) continue;
    const std::vector<glm::mat4>& arena = p.inFrame ? frameMatrices_ : queuedMatrices_;
    const glm::mat4* m = p.kept ? p.kept : arena.data() + p.firstMatrix;
    p.item.firstInstance = int(drawMatrices_.size());
    drawMatrices_.insert(drawMatrices_.end(), m, m + p.item.count);
  }
  device_->setInstances(drawMatrices_);
  for (Pending& p : pending_) {
    if (!p.item.mesh) {
      // A particle batch: the index of its system rides in firstMatrix.
      ParticleSystem& ps = *particles_[p.firstMatrix];
      ParticleDraw d;
      d.particles = ps.particles().data();
      // The quality level may allow fewer particles than the system holds; the first ones in its
      // list are drawn.
      d.count = QualitySettings::of(rt_).particleBudget(ps.particleCount());
      d.material = p.item.material;
      d.layer = p.item.layer;
      // Local particles are stored relative to their system and need its matrix. Others are
      // already in world space, so the default stays.
      if (ps.main.simulationSpace == ParticleSystemSimulationSpace::Local)
        d.localToWorld = ps.transform().localToWorld();
      device_->drawParticles(d);
      stats_.particles += d.count;
      ++stats_.drawCalls;
      continue;
    }
    if (p.item.shadows == ShadowCastingMode::ShadowsOnly) continue;  // drawn in the shadow pass only
    const std::vector<glm::mat4>& arena = p.inFrame ? frameMatrices_ : queuedMatrices_;
    // The pointers are taken this late on purpose: bounds points into pending_ itself, and the
    // sort would have moved what it points to.
    p.item.matrices = p.kept ? p.kept : arena.data() + p.firstMatrix;
    p.item.bounds = p.bounded ? &p.bounds : nullptr;
    // A box off the shadow map takes no shadow from it: the device need not read the map there.
    if (shadowMap && p.item.receiveShadows && p.bounded && !map.box(p.bounds)) p.item.receiveShadows = false;
    device_->draw(p.item);
    ++stats_.drawCalls;
    if (p.item.instanced) ++stats_.instancedDrawCalls;
    stats_.instances += p.item.count;
    // Triangles of one copy times the copies drawn.
    stats_.triangles += long(p.item.mesh->triangleCount(p.item.submesh)) * p.item.count;
  }
  device_->endCamera();
  // Draws meant for this camera only are done.
  const ObjectId id = camera.id();
  // Only the entries go. Their matrices stay in queuedMatrices_, because removing them would shift
  // the offsets of the entries that remain for other cameras.
  if (std::any_of(queued_.begin(), queued_.end(), [&](const Queued& q) { return q.camera == id; }))
    std::erase_if(queued_, [&](const Queued& q) { return q.camera == id; });
}

// Fills pending_ from the merged props, the renderers, the terrains, the submitted draws and the
// particles, in that order, which also breaks ties in the later sort. Needs the view's matrices,
// lights and shadow to be filled in. Nothing is drawn here.
void Graphics::collect(Camera& camera, const CameraView& view) {
  pending_.clear();
  frameMatrices_.clear();
  const uint32_t mask = camera.cullingMask;
  // Built from projection times view, so its planes are in world space and take world boxes and
  // spheres.
  const Frustum frustum(view.projection * view.view);
  const glm::vec3 eye = view.position;
  const bool shadowMap = view.shadow.resolution > 0;
  const Frustum shadowFrustum(shadowMap ? view.shadow.lightViewProj : glm::mat4(1.0f));
  // A boxed draw the view misses is dropped, unless its box meets the shadow map: then it
  // only casts, as it would have uncut, so a tree behind the camera still shades the path.
  auto keep = [&](DrawItem& d, const Bounds& b) {
    if (frustum.box(b)) return true;
    if (!shadowMap || d.shadows == ShadowCastingMode::Off ||
        d.material->renderQueue >= RenderQueue::Transparent || !shadowFrustum.box(b))
      return false;
    // The item is changed in place, so the caller then pushes a draw that the colour pass skips
    // and the shadow pass takes.
    d.shadows = ShadowCastingMode::ShadowsOnly;
    return true;
  };

  // Renderers in detail levels other than the one shown are skipped.
  lodHidden_.clear();
  // Collects the renderers of the levels that are not shown. If levelFor gives an index outside
  // the list, none matches and the whole group is hidden. A renderer that no longer exists comes
  // back null and is passed over.
  for (const LODGroup* g : lodGroups_) {
    if (!g->isActiveAndEnabled()) continue;
    int level = g->levelFor(glm::distance(g->transform().position(), eye), camera.fieldOfView);
    for (int i = 0; i < g->lodCount(); ++i)
      if (i != level)
        for (const Ref<Renderer>& r : g->lods[i].renderers)
          if (Renderer* p = r.get()) lodHidden_.push_back(p);
  }
  // Sorted by address for the binary search in the renderer loop.
  std::sort(lodHidden_.begin(), lodHidden_.end());

  // The merged props: one draw per batch, culled by its box.
  const size_t identity = frameMatrices_.size();
  // One identity matrix serves all the batches, whose vertices are therefore taken as world
  // positions.
  frameMatrices_.emplace_back(1.0f);
  for (const StaticBatches::Batch& b : staticBatches_.batches()) {
    // A batch may have lost all its members and still be in the list.
    if (b.members == 0 || !layerInMask(b.layer, mask)) continue;
    DrawItem d{b.mesh.get(),
               0,
               b.material.get(),
               nullptr,
               1,
               false,
               b.shadows,
               b.receiveShadows,
               b.layer,
               LightProbeUsage::BlendProbes,
               DrawSource::SceneRenderer};
    if (keep(d, b.bounds)) {
      const glm::vec3 c = b.bounds.center - eye;
      // Sort keys are squared distances; they order the same way and save the root.
      pushDraw(d, identity, glm::dot(c, c), &b.bounds);
      // Marks a draw whose shadow can stay in the kept map of still casters; see renderShadows.
      pending_.back().still = true;
    }
  }

  // The other renderers, copies of one mesh part with one material and the same settings
  // drawn together in one instanced draw.
  rendererDraws_.clear();
  for (Renderer* r : renderers_) {
    if (r->mergedIntoStaticBatch()) continue;
    const Mesh* mesh = r->drawnMesh();
    if (!mesh || !r->isVisible() || !layerInMask(r->gameObject().layer(), mask)) continue;
    if (std::binary_search(lodHidden_.begin(), lodHidden_.end(), r)) continue;
    const glm::mat4& m = r->transform().localToWorld();
    Bounds b = mesh->bounds().transformed(m);
    // A sphere round the box, cheaper than the box test and a little more generous. A renderer
    // that fails is dropped for the shadow pass too, unlike the draws that go through keep.
    if (!frustum.sphere(b.center, glm::length(b.extents))) continue;
    const float key = glm::dot(b.center - eye, b.center - eye);
    // One off the shadow map casts nothing, so it does not join the copies that do.
    ShadowCastingMode shadows = r->shadowCastingMode;
    if (shadows != ShadowCastingMode::Off && (!shadowMap || !shadowFrustum.box(b))) {
      // It would show only as a shadow, and the map does not reach it.
      if (shadows == ShadowCastingMode::ShadowsOnly) continue;
      shadows = ShadowCastingMode::Off;
    }
    const int subs = mesh->subMeshCount();
    // Every part opaque and each part drawn: the first part's draw casts the whole mesh, the
    // others none (one depth draw for the renderer instead of one per material).
    bool whole = shadows != ShadowCastingMode::Off && subs > 1 && int(r->sharedMaterials.size()) >= subs;
    for (int i = 0; whole && i < subs; ++i) {
      const Material* mat = r->sharedMaterials[size_t(i)].get();
      whole = mat && mat->renderQueue < RenderQueue::Transparent;
    }
    for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
      const Material* mat = r->sharedMaterials[i].get();
      if (!mat) continue;
      ShadowCastingMode mode = shadows;
      if (whole && i > 0) {
        // The first part already casts for this one, and it has no colour draw, so nothing is left
        // to push.
        if (shadows == ShadowCastingMode::ShadowsOnly) continue;
        mode = ShadowCastingMode::Off;
      }
      // With more materials than submeshes the extra ones draw the last submesh again: 3 materials
      // on 2 submeshes give submeshes 0, 1 and 1. The entry keeps the matrix's address until the
      // runs are packed below, so no transform may move in between.
      rendererDraws_.push_back({mesh, std::min(int(i), subs - 1), mat, mode, r->receiveShadows,
                                r->gameObject().layer(), &m, b, key, uint32_t(rendererDraws_.size()),
                                whole && i == 0 ? subs : 1});
    }
  }
  auto sameBatch = [](const RendererDraw& a, const RendererDraw& b) {
    // Must compare the same fields that the sort below orders by, or equal copies would not lie
    // next to each other and would not be joined.
    return a.material == b.material && a.mesh == b.mesh && a.submesh == b.submesh && a.shadows == b.shadows &&
           a.receiveShadows == b.receiveShadows && a.layer == b.layer && a.castSubmeshes == b.castSubmeshes;
  };
  const bool instancing = supportsInstancing();
  // Without instancing nothing is joined, so the entries stay in registration order.
  if (instancing)
    std::sort(rendererDraws_.begin(), rendererDraws_.end(), [](const RendererDraw& a, const RendererDraw& b) {
      if (a.material != b.material) return a.material->serial() < b.material->serial();
      if (a.mesh != b.mesh) return a.mesh->serial() < b.mesh->serial();
      if (a.submesh != b.submesh) return a.submesh < b.submesh;
      if (a.shadows != b.shadows) return a.shadows < b.shadows;
      if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.castSubmeshes != b.castSubmeshes) return a.castSubmeshes < b.castSubmeshes;
      return a.order < b.order;
    });
  // Takes the longest run of equal entries, cut at kMaxInstances: with a limit of 1023, 1500 equal
  // copies become draws of 1023 and 477. Without instancing each run is one entry long.
  for (size_t i = 0; i < rendererDraws_.size();) {
    size_t end = i + 1;
    while (instancing && end < rendererDraws_.size() && end - i < size_t(kMaxInstances) &&
           sameBatch(rendererDraws_[i], rendererDraws_[end]))
      ++end;
    const RendererDraw& r = rendererDraws_[i];
    const size_t first = frameMatrices_.size();
    // The run is culled and sorted as one draw, so its box grows round all the copies and its key
    // is that of the nearest one.
    Bounds box = r.bounds;
    float nearest = r.sortKey;
    for (size_t k = i; k < end; ++k) {
      frameMatrices_.push_back(*rendererDraws_[k].matrix);
      box.encapsulate(rendererDraws_[k].bounds);
      nearest = std::min(nearest, rendererDraws_[k].sortKey);
    }
    DrawItem d{r.mesh,
               r.submesh,
               r.material,
               nullptr,
               int(end - i),
               end - i > 1,
               r.shadows,
               r.receiveShadows,
               r.layer,
               LightProbeUsage::BlendProbes,
               DrawSource::SceneRenderer};
    // How many submeshes, counted from d.submesh, the shadow pass draws for this item.
    d.submeshCount = r.castSubmeshes;
    pushDraw(d, first, nearest, &box);
    pending_.back().inFrame = true;
    i = end;
  }

  for (Terrain* t : terrains_) {
    if (!t->isActiveAndEnabled() || !t->terrainData || !layerInMask(t->gameObject().layer(), mask)) continue;
    // One draw per near chunk of ground in view (or casting into it), one for all the far ones.
    const std::vector<TerrainChunk>& chunks = t->chunks();
    if (!chunks.empty()) {
      const glm::mat4& world = t->transform().localToWorld();
      const size_t first = frameMatrices_.size();
      // One matrix shared by all the ground of this terrain, near chunks and far mesh alike.
      frameMatrices_.push_back(world);
      const Material* mat = t->materialTemplate ? t->materialTemplate.get() : defaultTerrainMaterial().get();
      const auto& layers = t->terrainData->terrainLayers;
      const glm::vec4 tint = !layers.empty() && layers[0] ? layers[0]->diffuseColor : glm::vec4(1.0f);
      const float detail = t->chunkDetailDistance;
      // The reference points into farGrounds_, which may move when another terrain gets its entry,
      // so it is not kept beyond this terrain.
      FarGround& far = farGroundOf(*t, chunks);
      // For each chunk: 0 drawn by itself, 1 part of the far ground, 2 part of it and within reach
      // of a point light.
      farScratch_.assign(chunks.size(), 0);
      for (size_t k = 0; k < chunks.size(); ++k) {
        const TerrainChunk& c = chunks[k];
        const Bounds b = c.bounds.transformed(world);
        // Far chunks coarse: on a software renderer every triangle of the ground costs.
        const glm::vec3 out = glm::max(glm::abs(eye - b.center) - b.extents, glm::vec3(0.0f));
        // out is the gap from the eye to the box along each axis, zero where the eye lies within
        // the box's extent. An eye at x 100 and a centre at 40 with half width 16 leave 60 - 16 =
        // 44. A detail distance of 0 keeps all chunks fine, and so does a chunk without a coarse
        // mesh.
        if (detail > 0.0f && c.coarse && glm::dot(out, out) > detail * detail) {
          // Drawn with the rest of the far ground, with the lights or without.
          farScratch_[k] = 1;
          const SceneLighting& l = view.lighting;
          for (int i = 0; i < std::min(l.pointLightCount, 4); ++i) {
            const glm::vec3 gap =
                glm::max(glm::abs(l.pointLights[i].position - b.center) - b.extents, glm::vec3(0.0f));
            if (glm::dot(gap, gap) <= l.pointLights[i].range * l.pointLights[i].range) farScratch_[k] = 2;
          }
          // Far chunks are not tested against the view here. The choice thus depends on where the
          // eye and the lights are and not on where the camera looks, and turning the head does
          // not rebuild the index lists below.
          continue;
        }
        DrawItem d{c.mesh.get(),
                   0,
                   mat,
                   nullptr,
                   1,
                   false,
                   t->shadowCastingMode,
                   true,
                   t->gameObject().layer(),
                   LightProbeUsage::Off,
                   DrawSource::Terrain};
        d.tint = tint;
        if (keep(d, b)) {
          pushDraw(d, first, glm::dot(out, out), &b);
          pending_.back().still = true;
        }
      }
      // The far mesh's triangles are rebuilt only when some chunk changed its mark. Submesh 0
      // takes the chunks marked 1 and submesh 1 those marked 2.
      if (far.mesh && far.drawn != farScratch_) {
        far.drawn = farScratch_;
        for (int part = 0; part < 2; ++part) {
          far.indices.clear();
          glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
          for (size_t k = 0; k < chunks.size(); ++k) {
            if (far.drawn[k] != part + 1) continue;
            far.indices.insert(far.indices.end(), far.chunkTriangles[k].begin(), far.chunkTriangles[k].end());
            lo = glm::min(lo, chunks[k].bounds.min());
            hi = glm::max(hi, chunks[k].bounds.max());
          }
          far.mesh->setTriangles(far.indices, part);
          far.bounds[part] = far.indices.empty() ? Bounds{} : Bounds::fromMinMax(lo, hi);
        }
      }
      for (int part = 0; far.mesh && part < 2; ++part) {
        // No chunk carries this part's mark, so there is no box to test either.
        if (far.mesh->triangles(part).empty()) continue;
        const Bounds b = far.bounds[part].transformed(world);
        DrawItem d{far.mesh.get(),
                   part,
                   mat,
                   nullptr,
                   1,
                   false,
                   t->shadowCastingMode,
                   true,
                   t->gameObject().layer(),
                   LightProbeUsage::Off,
                   DrawSource::Terrain};
        d.tint = tint;
        // Only the part with chunks that a point light reaches is drawn with those lights.
        d.pointLights = part == 1;
        // After the near ground: its pixels are mostly hidden behind what stands nearer.
        if (keep(d, b)) {
          // A chunk kept fine by its distance has a key of at most detail squared: with a detail
          // of 60 the far ground gets 3600, and a chunk 40 away gets 1600 and goes first.
          pushDraw(d, first, detail * detail, &b);
          pending_.back().still = true;
        }
      }
    }
    if (t->drawTreesAndFoliage && t->treeDistance > 0.0f) collectTerrainTrees(*t, view, mask);
  }

  for (const Queued& q : queued_) {
    if (q.camera && q.camera != camera.id()) continue;
    if (!layerInMask(q.item.layer, mask)) continue;
    // Set only by drawMeshInstancedCulled; other entries go on to the box or plain path below.
    if (q.culledCopies > 0) {
      // The copies in view, then those only the shadow map reaches, packed into the frame's matrices.
      const glm::mat4* m = q.keptMatrices ? q.keptMatrices : queuedMatrices_.data() + q.firstMatrix;
      const glm::vec4* sp = q.keptSpheres ? q.keptSpheres : queuedSpheres_.data() + q.firstSphere;
      const bool casts = shadowMap && q.item.shadows != ShadowCastingMode::Off &&
                         q.item.material->renderQueue < RenderQueue::Transparent;
      // One pass: the copies in view that the shadow map reaches go straight to the frame's
      // matrices; those in view off the map (drawn, not cast: every copy the shadow pass takes
      // costs its vertices) wait in viewOnly_, and those only the map reaches in shadowOnly_.
      const size_t first = frameMatrices_.size();
      shadowOnly_.clear();
      viewOnly_.clear();
      float nearest = std::numeric_limits<float>::max();
      glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (int i = 0; i < q.culledCopies; ++i) {
        const glm::vec3 c(sp[i]);
        if (frustum.sphereSides(c, sp[i].w)) {
          if (!casts || shadowFrustum.sphere(c, sp[i].w))
            frameMatrices_.push_back(m[i]);
          else
            viewOnly_.push_back(m[i]);
          // The nearest copy gives the sort key for all draws cut from this entry.
          nearest = std::min(nearest, glm::dot(c - eye, c - eye));
          lo = glm::min(lo, c - sp[i].w);
          hi = glm::max(hi, c + sp[i].w);
        } else if (casts && shadowFrustum.sphere(c, sp[i].w)) {
          shadowOnly_.push_back(m[i]);
        }
      }
      const size_t mapped = frameMatrices_.size();
      frameMatrices_.insert(frameMatrices_.end(), viewOnly_.begin(), viewOnly_.end());
      const size_t seen = frameMatrices_.size();
      frameMatrices_.insert(frameMatrices_.end(), shadowOnly_.begin(), shadowOnly_.end());
      // Cuts a range into draws of up to kMaxInstances. The matrices are now in frameMatrices_,
      // but the item still counts as submitted, so pushDraw assumes the queue's list and inFrame
      // has to be set by hand.
      auto pack = [&](size_t from, size_t to, ShadowCastingMode mode) {
        for (size_t i = from; i < to; i += kMaxInstances) {
          DrawItem d = q.item;
          d.count = int(std::min<size_t>(to - i, kMaxInstances));
          d.shadows = mode;
          pushDraw(d, i, nearest);
          pending_.back().inFrame = true;
          pending_.back().still = true;  // copies that stand apart: a forest's trees
        }
      };
      // Remembers where this entry's draws begin, so that the box below reaches just the draws of
      // the copies in view.
      const size_t before = pending_.size();
      pack(first, mapped, q.item.shadows);
      pack(mapped, seen, ShadowCastingMode::Off);
      // The box round the copies in view: the lights that cannot reach them are left out.
      if (seen > first) {
        const Bounds seenBox = Bounds::fromMinMax(lo, hi);
        for (size_t k = before; k < pending_.size(); ++k) {
          pending_[k].bounds = seenBox;
          pending_[k].bounded = true;
        }
      }
      // Pushed after the box was handed out, so these draws carry none and the shadow pass takes
      // them without another test; their spheres already met the map.
      pack(seen, frameMatrices_.size(), ShadowCastingMode::ShadowsOnly);
      continue;
    }
    if (!q.bounded) {
      // Nothing is known about where these copies are, so they are not culled. A key of 0 puts
      // them first within their material if opaque and last within their queue if transparent.
      pushDraw(q.item, q.firstMatrix, 0.0f);
      continue;
    }
    // A copy, because keep may turn it into a shadow-only draw for this camera while the next one
    // still needs the original entry.
    DrawItem d = q.item;
    if (keep(d, q.bounds)) {
      // By the box's middle: a big box round far copies may hold the camera.
      const glm::vec3 c = q.bounds.center - eye;
      pushDraw(d, q.firstMatrix, glm::dot(c, c), &q.bounds);
      pending_.back().still = true;  // boxed copies: the far trees
      // Null unless the caller's own matrices are used, and then firstMatrix applies.
      pending_.back().kept = q.keptMatrices;
    }
  }

  // Particle systems are pushed without a view test, sorted by the position of the system and not
  // of its particles.
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem& ps = *particles_[i];
    if (!ps.isActiveAndEnabled() || ps.particleCount() == 0) continue;
    const ParticleSystemRenderer* r = ps.renderer();
    if (!r || !r->isVisible() || !layerInMask(ps.gameObject().layer(), mask)) continue;
    const Material* mat = r->sharedMaterial() ? r->sharedMaterial().get() : defaultParticleMaterial().get();
    // The mesh stays null, which marks a particle batch. Since firstMatrix then holds the index i,
    // particles_ must not change before renderCamera has drawn the list.
    DrawItem d{};
    d.material = mat;
    d.layer = ps.gameObject().layer();
    d.source = DrawSource::Particles;
    glm::vec3 c = ps.transform().position();
    pushDraw(d, i, glm::dot(c - eye, c - eye));
  }
}

// Returns the terrain's far-ground entry, building its mesh again when the terrain data, its
// height version or the number of chunks differs from last time. The vertices are shared by all
// later choices of chunks; collect only swaps the triangles.
Graphics::FarGround& Graphics::farGroundOf(const Terrain& t, const std::vector<TerrainChunk>& chunks) {
  auto it = std::find_if(farGrounds_.begin(), farGrounds_.end(),
                         [&](const FarGround& f) { return f.terrain == &t; });
  if (it == farGrounds_.end()) {
    farGrounds_.emplace_back();
    it = farGrounds_.end() - 1;
    it->terrain = &t;
  }
  FarGround& far = *it;
  const TerrainData& data = *t.terrainData;
  if (far.mesh && far.dataSerial == data.serial() && far.heightVersion == data.heightVersion() &&
      far.chunkTriangles.size() == chunks.size())
    return far;
  // The chunks were made again: every coarse chunk's vertices into one mesh, no triangles yet.
  far.dataSerial = data.serial();
  far.heightVersion = data.heightVersion();
  far.chunkTriangles.assign(chunks.size(), {});
  // All zeros agrees with a mesh that has no triangles yet, so collect fills them in as soon as
  // one chunk is far.
  far.drawn.assign(chunks.size(), 0);
  std::vector<glm::vec3> pos, nrm;
  std::vector<glm::vec4> col, uv0;
  std::vector<uint32_t> remap;
  for (size_t k = 0; k < chunks.size(); ++k) {
    if (!chunks[k].coarse) continue;
    // A coarse chunk keeps all the fine vertices and uses a few: only those are taken.
    const Mesh& m = *chunks[k].coarse;
    // Maps a chunk's vertex numbers to those of the joint mesh; UINT32_MAX means not taken yet. If
    // 100 vertices are already in and the chunk's triangles use 0, 2 and 4, these become 100, 101
    // and 102, and a later use of 2 gives 101 again.
    remap.assign(size_t(m.vertexCount()), UINT32_MAX);
    for (uint32_t i : m.triangles(0)) {
      if (remap[i] == UINT32_MAX) {
        remap[i] = uint32_t(pos.size());
        pos.push_back(m.vertices()[i]);
        // Missing normals, colours and texture coordinates are filled with up, white and zero, so
        // all four arrays keep the same length.
        nrm.push_back(m.normals().empty() ? glm::vec3(0, 1, 0) : m.normals()[i]);
        col.push_back(m.colors().empty() ? glm::vec4(1.0f) : m.colors()[i]);
        uv0.push_back(m.uvs(0).empty() ? glm::vec4(0.0f) : m.uvs(0)[i]);
      }
      far.chunkTriangles[k].push_back(remap[i]);
    }
  }
  if (!far.mesh) far.mesh = std::make_shared<Mesh>();
  far.mesh->clear();
  far.mesh->name = (data.name.empty() ? std::string("Terrain") : data.name) + " (far ground)";
  far.mesh->setVertices(pos);
  far.mesh->setNormals(nrm);
  far.mesh->setColors(col);
  far.mesh->setUVs(0, std::span<const glm::vec4>(uv0));
  // Submesh 0 for ground without point lights, submesh 1 for ground they reach.
  far.mesh->setSubMeshCount(2);
  return far;
}

// Works in three steps: read the prototypes' meshes, place the trees, then pick this camera's
// trees cell by cell. The first two are cached and repeated only when the terrain data or its
// placement changes, so an ordinary frame does just the third.
void Graphics::collectTerrainTrees(Terrain& t, const CameraView& view, uint32_t mask) {
  const TerrainData& data = *t.terrainData;
  auto it = std::find_if(treeCaches_.begin(), treeCaches_.end(), [&](auto& e) { return e.first == &t; });
  if (it == treeCaches_.end()) {
    treeCaches_.emplace_back(&t, TreeCache{});
    it = treeCaches_.end() - 1;
  }
  TreeCache& cache = it->second;
  if (cache.dataSerial != data.serial() || cache.treeVersion != data.treeVersion()) {
    // Read each prototype's template once: its mesh parts relative to the template's root.
    cache = TreeCache{};
    cache.dataSerial = data.serial();
    cache.treeVersion = data.treeVersion();
    for (const TreePrototype& proto : data.treePrototypes()) {
      TreePrototypeParts parts;
      if (proto.prefab) {
        // A temporary object, destroyed below once its parts have been read. The parts keep their
        // own handles to mesh and material, and their matrices are already computed.
        GameObject& root = rt_.buildInactive(proto.prefab);
        // Takes out the template root's own placement, which leaves part matrices that can go
        // directly under a tree's matrix.
        const glm::mat4 toRoot = root.transform().worldToLocal();
        auto partsOf = [&](const std::vector<MeshRenderer*>& renderers, std::vector<TreePart>& out) {
          for (MeshRenderer* r : renderers) {
            MeshFilter* f = r->filter();
            if (!f || !f->sharedMesh) continue;
            // A submesh without a material is not drawn, and materials beyond the last submesh are
            // ignored.
            for (int s = 0; s < f->sharedMesh->subMeshCount() && s < int(r->sharedMaterials.size()); ++s) {
              if (!r->sharedMaterials[s]) continue;
              out.push_back({f->sharedMesh, s, r->sharedMaterials[s], toRoot * r->transform().localToWorld(),
                             r->shadowCastingMode, r->receiveShadows, r->gameObject().layer()});
            }
          }
        };
        auto levelRenderers = [](const LOD& level) {
          std::vector<MeshRenderer*> v;
          for (auto& r : level.renderers)
            if (auto* mr = dynamic_cast<MeshRenderer*>(r.get())) v.push_back(mr);
          return v;
        };
        // Only the first and the last level are used, as near and far model; levels between them
        // are skipped. With a single level far stays empty and the near model serves at all
        // distances.
        if (LODGroup* g = root.get<LODGroup>(); g && !g->lods.empty()) {
          partsOf(levelRenderers(g->lods.front()), parts.near);
          if (g->lods.size() >= 2) partsOf(levelRenderers(g->lods.back()), parts.far);
        } else {
          std::vector<MeshRenderer*> all, active;
          root.getAllInChildren<MeshRenderer>(all, true);
          for (MeshRenderer* mr : all)
            if (activeChainInTemplate(mr->gameObject())) active.push_back(mr);
          partsOf(active, parts.near);
        }
        for (const TreePart& part : parts.near) {
          Bounds b = part.mesh->bounds().transformed(part.local);
          // Distance from the root to the farthest point the box can have, whichever way the tree
          // is turned. A centre at (0, 4, 0) with extents (2, 4, 2) gives 4 + 4.9 = 8.9.
          parts.radius = std::max(parts.radius, glm::length(b.center) + glm::length(b.extents));
        }
        rt_.destroy(root);
      }
      // Pushed even when the prototype has no prefab, because trees refer to prototypes by index.
      cache.prototypes.push_back(std::move(parts));
    }
  }

  const glm::mat4& placement = t.transform().localToWorld();
  if (cache.placed.size() != cache.prototypes.size() || cache.placedFor != placement) placeTrees(t, cache);

  const Frustum frustum(view.projection * view.view);
  // Tree distances are measured on the ground plane, from x and z; height does not count.
  const glm::vec2 eye(view.position.x, view.position.z);
  const float reach = std::min(t.treeDistance, view.farClip);
  const float reach2 = reach * reach;
  // Beyond this the far model stands in (the quality level's detail bias stretches it).
  const float farFrom = 55.0f * QualitySettings::of(rt_).lodBias();
  const float far2 = farFrom * farFrom;
  // Joins a range to the last run when it follows on directly: {0, 10} and then {10, 5} become {0,
  // 15}. Fewer, longer runs mean fewer block copies in pushTreeParts.
  auto add = [](std::vector<TreeRun>& runs, uint32_t first, uint32_t count) {
    if (!runs.empty() && runs.back().first + runs.back().count == first)
      runs.back().count += count;
    else
      runs.push_back({first, count});
  };
  for (size_t pi = 0; pi < cache.prototypes.size(); ++pi) {
    const TreePrototypeParts& proto = cache.prototypes[pi];
    const PlacedTrees& placed = cache.placed[pi];
    if (proto.near.empty() || placed.trees == 0) continue;
    const bool hasFar = !proto.far.empty();
    nearRuns_.clear();
    farRuns_.clear();
    for (const TreeCell& cell : placed.cells) {
      // The point of the cell's rectangle closest to the eye, or the eye itself when it stands
      // inside, which gives distance 0.
      const glm::vec2 nearest = glm::clamp(eye, cell.lo, cell.hi);
      const float min2 = glm::dot(nearest - eye, nearest - eye);
      if (min2 > reach2) continue;
      const Frustum::Side side = frustum.classify(cell.centre, cell.radius);
      if (side == Frustum::Side::Outside) continue;
      // The corner farthest from the eye, chosen axis by axis. Together with min2 it brackets the
      // distance of every tree in the cell.
      const glm::vec2 farthest(
          std::abs(cell.lo.x - eye.x) > std::abs(cell.hi.x - eye.x) ? cell.lo.x : cell.hi.x,
          std::abs(cell.lo.y - eye.y) > std::abs(cell.hi.y - eye.y) ? cell.lo.y : cell.hi.y);
      const float max2 = glm::dot(farthest - eye, farthest - eye);
      // With the switch at 55, a cell from 60 to 80 away is all far and one from 40 to 60 is
      // neither, so its trees are sorted one by one. The comparisons match the one made for single
      // trees, so both ways choose the same model.
      const bool allNear = !hasFar || max2 <= far2, allFar = hasFar && min2 > far2;
      if (side == Frustum::Side::Inside && max2 <= reach2 && (allNear || allFar)) {
        add(allFar ? farRuns_ : nearRuns_, cell.first, cell.count);  // the whole cell, no tree tested
        continue;
      }
      for (uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
        const glm::vec4& sp = placed.spheres[i];
        const glm::vec2 d(sp.x - eye.x, sp.z - eye.y);
        const float d2 = glm::dot(d, d);
        if (d2 > reach2) continue;
        // Needed only for a cell cut by the view's edge: an Inside cell's sphere encloses the
        // spheres of all its trees.
        if (side == Frustum::Side::Partly && !frustum.sphere(glm::vec3(sp), sp.w)) continue;
        add(hasFar && d2 > far2 ? farRuns_ : nearRuns_, i, 1);
      }
    }
    pushTreeParts(proto.near, placed.near, placed.trees, nearRuns_, mask);
    if (hasFar) pushTreeParts(proto.far, placed.far, placed.trees, farRuns_, mask);
  }
}

// Trees never move by themselves: their matrices are made once per planting (and
// again only if the terrain itself moves), grouped in cells of ground.
void Graphics::placeTrees(const Terrain& t, TreeCache& cache) {
  // Side of the square cells that trees are grouped in. Matrices are stored part by part: tree k
  // of a part is at part * n + k, so a run of trees is one contiguous block in each part.
  constexpr float kCell = 24.0f;  // metres
  const TerrainData& data = *t.terrainData;
  const Transform& tt = t.transform();
  const glm::vec3 size = data.size();
  const auto& trees = data.treeInstances();
  cache.placedFor = tt.localToWorld();
  cache.placed.assign(cache.prototypes.size(), PlacedTrees{});
  struct Tree {
    int64_t cell;
    size_t index;
    glm::vec3 p;
  };
  std::vector<Tree> order;
  for (size_t pi = 0; pi < cache.prototypes.size(); ++pi) {
    const TreePrototypeParts& proto = cache.prototypes[pi];
    PlacedTrees& placed = cache.placed[pi];
    if (proto.near.empty()) continue;
    order.clear();
    for (size_t i = 0; i < trees.size(); ++i) {
      if (trees[i].prototypeIndex != int(pi)) continue;
      // A tree's position is a fraction of the terrain's size: x 0.5 on a terrain 1000 wide is 500
      // before the terrain's transform.
      const glm::vec3 p = tt.transformPoint(trees[i].position * size);
      // The sum is not finite if one of the three is not. The test also has to come before the
      // cast to an integer below, which is undefined for such values.
      if (!std::isfinite(p.x + p.y + p.z)) continue;  // bad tree data: that tree is not drawn
      // floor rather than a plain cast, which would put -1 and +1 into the same cell 0.
      const int64_t cx = int64_t(std::floor(p.x / kCell)), cz = int64_t(std::floor(p.z / kCell));
      // Packs both cell numbers into one key, cx in the upper half and the low 32 bits of cz in
      // the lower: x 30 and z 50 give cell 1, 2. The sort just has to bring trees of one cell
      // together; which cell comes first does not matter.
      order.push_back({(cx << 32) ^ (cz & 0xffffffff), i, p});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Tree& a, const Tree& b) { return a.cell < b.cell; });
    const size_t n = order.size();
    placed.trees = n;
    placed.spheres.resize(n);
    placed.near.resize(proto.near.size() * n);
    placed.far.resize(proto.far.size() * n);
    for (size_t k = 0; k < n; ++k) {
      const TreeInstance& ti = trees[order[k].index];
      const glm::vec3 p = order[k].p;
      // Multiplied from the right, so a vertex is scaled first, then turned about the vertical,
      // then moved. The terrain's transform enters through p alone: trees stay upright and keep
      // their size on a turned or scaled terrain.
      glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
      m = glm::rotate(m, ti.rotation, glm::vec3(0.0f, 1.0f, 0.0f));
      m = glm::scale(m, glm::vec3(ti.widthScale, ti.heightScale, ti.widthScale));
      // The larger scale covers both directions: radius 8 with width 1.2 and height 0.9 gives 9.6.
      placed.spheres[k] = glm::vec4(p, proto.radius * std::max(ti.widthScale, ti.heightScale));
      for (size_t part = 0; part < proto.near.size(); ++part)
        placed.near[part * n + k] = m * proto.near[part].local;
      for (size_t part = 0; part < proto.far.size(); ++part)
        placed.far[part * n + k] = m * proto.far[part].local;
      // Trees are sorted by cell, so a change of key starts a new one. lo and hi begin at its
      // first tree, which gives the min and max below a real starting point.
      if (k == 0 || order[k].cell != order[k - 1].cell) {
        TreeCell c{};
        c.first = uint32_t(k);
        c.lo = c.hi = glm::vec2(p.x, p.z);
        placed.cells.push_back(c);
      }
      // Taken after the push, which may have moved the vector's contents.
      TreeCell& c = placed.cells.back();
      ++c.count;
      c.lo = glm::min(c.lo, glm::vec2(p.x, p.z));
      c.hi = glm::max(c.hi, glm::vec2(p.x, p.z));
    }
    // Boxes the spheres of the cell's trees and puts a sphere round that box. It therefore
    // encloses each tree fully, which collectTerrainTrees relies on when it takes a whole cell
    // untested.
    for (TreeCell& c : placed.cells) {
      glm::vec3 lo(INFINITY), hi(-INFINITY);
      for (uint32_t i = c.first; i < c.first + c.count; ++i) {
        const glm::vec4& sp = placed.spheres[i];
        lo = glm::min(lo, glm::vec3(sp) - sp.w);
        hi = glm::max(hi, glm::vec3(sp) + sp.w);
      }
      c.centre = (lo + hi) * 0.5f;
      c.radius = glm::length(hi - lo) * 0.5f;
    }
  }
}

// Pushes the chosen trees once per mesh part. The runs are tree numbers and hold for each part; k
// * trees is where that part's block starts in matrices.
void Graphics::pushTreeParts(const std::vector<TreePart>& parts, const std::vector<glm::mat4>& matrices,
                             size_t trees, const std::vector<TreeRun>& runs, uint32_t mask) {
  if (runs.empty()) return;
  const bool instancing = supportsInstancing();
  for (size_t k = 0; k < parts.size(); ++k) {
    const TreePart& part = parts[k];
    if (!layerInMask(part.layer, mask)) continue;
    const size_t first = frameMatrices_.size();
    const glm::mat4* base = matrices.data() + k * trees;
    for (const TreeRun& r : runs)
      frameMatrices_.insert(frameMatrices_.end(), base + r.first, base + r.first + r.count);
    const size_t n = frameMatrices_.size() - first;
    for (size_t i = 0; i < n;) {
      int count = instancing ? int(std::min<size_t>(n - i, kMaxInstances)) : 1;
      // No box is passed and still is not set, so renderShadows takes these draws without a box
      // test and, on a device that keeps maps, with the moving casters.
      pushDraw(DrawItem{part.mesh.get(), part.submesh, part.material.get(), nullptr, count, instancing,
                        part.shadows, part.receiveShadows, part.layer, LightProbeUsage::BlendProbes,
                        DrawSource::TerrainTrees},
               first + i, 0.0f);
      i += size_t(count);
    }
  }
}

// ---------------------------------------------------------------- shadows

void Graphics::fillShadow(const Camera& camera, CameraView& view) const {
  // Reset first, so that each early return below leaves the view without a shadow map.
  view.shadow = {};
  const Light* sun = nullptr;
  for (const Light* l : lights_)
    if (l->isActiveAndEnabled() && l->intensity > 0.0f && l->type == LightType::Directional &&
        (!sun || l->intensity > sun->intensity))
      sun = l;
  if (!sun || sun->shadows == LightShadows::None || view.offscreen) return;
  const QualitySettings& q = QualitySettings::of(rt_);
  const float reach = std::min(q.shadowDistance(), camera.farClipPlane);
  // Written this way round so that a NaN ends here as well as zero or less.
  if (!(reach > 0.0f)) return;
  // One map round the eye, `reach` metres every way, whichever way the camera looks: turning
  // the head leaves it where it is. It moves in steps of an eighth of the reach (and is that
  // much wider, so the eye is never nearer its edge), so the kept map of still casters is drawn
  // again only every few metres walked.
  const float step = reach / 8.0f;
  // With a reach of 80 the step is 10 and r is 90. The centre is then at most 5 from the eye along
  // each axis, which leaves at least 85 to the edge.
  const float r = reach + step;
  const glm::vec3 dir = glm::normalize(sun->transform().forward());
  // lookAt needs an up direction that is not parallel to the view; under a nearly vertical sun the
  // y axis would be, so z takes its place.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Looks from the origin, so this is a pure rotation and the grid that the centre snaps to does
  // not move with the eye.
  const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  glm::vec3 c = glm::vec3(turn * glm::vec4(view.position, 1.0f));
  // Rounds to the nearest multiple of step: with step 10, 23 becomes 20 and 26 becomes 30.
  c.x = std::floor(c.x / step + 0.5f) * step;
  c.y = std::floor(c.y / step + 0.5f) * step;
  c.z = std::floor(c.z / step + 0.5f) * step;
  const int res = q.shadowResolution();
  // Casters well behind the sphere (a hill, a roof) still throw their shadow into it.
  const float behind = r + 80.0f;
  // Depth grows along the light's direction, so the near side, towards the sun, gets the extra
  // length. The -1 to 1 depth range is the one Frustum expects.
  const glm::mat4 proj = glm::orthoLH_NO(c.x - r, c.x + r, c.y - r, c.y + r, c.z - behind, c.z + r);
  view.shadow.lightViewProj = proj * turn;
  view.shadow.resolution = res;
  view.shadow.strength = sun->shadows == LightShadows::Soft ? 0.75f : 0.85f;
  view.shadow.soft = q.softShadowFilter();
}

// Draws the shadow map in one of two ways. A device that keeps maps gets the still casters in a
// pass of their own, repeated only on change, and the moving ones separately; another device gets
// all casters in one full pass.
void Graphics::renderShadows(const CameraView& view) {
  if (view.shadow.resolution <= 0) return;
  // A caster whose box misses the map would be clipped away whole.
  const Frustum map(view.shadow.lightViewProj);
  const bool keeps = device_->keepsShadowMaps();
  casters_.clear();
  for (size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (!p.item.mesh || p.item.shadows == ShadowCastingMode::Off || p.queue >= RenderQueue::Transparent)
      continue;
    // A draw without a box cannot be tested and is taken.
    if (p.bounded && !map.box(p.bounds)) continue;
    // On a device that keeps no maps nothing is marked as moving, so still and moving copies of
    // one mesh sort together and share a draw.
    casters_.push_back(
        {keeps && !p.still, p.item.mesh->serial(), p.item.submesh, p.item.submeshCount, uint32_t(i)});
  }
  // Still casters first; depth only, so the material makes no difference and every copy of a
  // mesh part goes in one draw.
  std::sort(casters_.begin(), casters_.end(), [](const Caster& a, const Caster& b) {
    if (a.moving != b.moving) return b.moving;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.submeshes != b.submeshes) return a.submeshes < b.submeshes;
    return a.pending < b.pending;
  });
  if (!keeps) {
    device_->beginShadows(view, ShadowPass::Full);
    drawCasters(0, casters_.size());
    device_->endShadows();
    return;
  }
  size_t still = 0;
  while (still < casters_.size() && !casters_[still].moving) ++still;
  // The still casters' map is drawn again only when they or its place changed.
  const uint64_t signature = stillSignature(view, still);
  // One signature is kept, for one camera: if two cameras with shadows render in the same frame,
  // each finds the other's and draws its still casters again. With no still casters the pass still
  // runs once for a new signature.
  if (signature != keptSignature_ || view.camera != keptCamera_) {
    device_->beginShadows(view, ShadowPass::Still);
    drawCasters(0, still);
    device_->endShadows();
    keptSignature_ = signature;
    keptCamera_ = view.camera;
    stats_.shadowStillRedrawn = true;
  }
  if (still < casters_.size()) {
    device_->beginShadows(view, ShadowPass::Moving);
    drawCasters(still, casters_.size());
    device_->endShadows();
  } else {
    // Nothing moves, so there is no pass to run and the device is told to use the kept map as it
    // is.
    device_->useKeptShadows(view);
  }
}

namespace {
// FNV-1a over raw words: equal inputs, equal hashes, and nothing else is asked of it.
uint64_t hashWords(uint64_t h, const void* data, size_t bytes) {
  // Reads four bytes at a time through memcpy, which puts no demand on the data's alignment. A
  // remainder shorter than four bytes would be left out, so the inputs are sizes that divide by
  // four.
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 1099511628211ull;
  }
  return h;
}
constexpr uint64_t kHashStart = 1469598103934665603ull;
}  // namespace

uint64_t Graphics::stillSignature(const CameraView& view, size_t stillCasters) const {
  // Covers the map's placement and size and, for each still caster, its mesh, submeshes and
  // copies. Whatever else changes the still map's contents has to be added here, or the old map
  // would go on being used.
  uint64_t h = hashWords(kHashStart, &view.shadow.lightViewProj, sizeof view.shadow.lightViewProj);
  h = hashWords(h, &view.shadow.resolution, sizeof view.shadow.resolution);
  for (size_t i = 0; i < stillCasters; ++i) {
    const Pending& p = pending_[casters_[i].pending];
    // The version is included because the serial alone would not show that a mesh was edited in
    // place, as the far ground's is when its triangles change.
    const uint64_t part[4] = {p.item.mesh->serial(), p.item.mesh->version(), uint64_t(p.item.submesh),
                              uint64_t(p.item.submeshCount)};
    // The copies as a sum: a forest's copies come in another order when the view turns.
    const std::vector<glm::mat4>& arena = p.inFrame ? frameMatrices_ : queuedMatrices_;
    const glm::mat4* m = p.kept ? p.kept : arena.data() + p.firstMatrix;
    uint64_t copies = 0;
    // Adding does not depend on order: copies that hash to 5 and 9 give 14 either way. Overflow
    // simply wraps, as the type is unsigned.
    for (int k = 0; k < p.item.count; ++k) copies += hashWords(kHashStart, &m[k], sizeof(glm::mat4));
    h = hashWords(h, part, sizeof part) * 31 + copies;
  }
  return h;
}

// Draws casters_[from, to), which must be sorted so that entries of the same mesh and submeshes
// are neighbours.
void Graphics::drawCasters(size_t from, size_t to) {
  const bool instancing = supportsInstancing();
  // First every draw and its copies, then the copies to the device at once, then the draws.
  casterMatrices_.clear();
  casterDraws_.clear();
  for (size_t i = from; i < to;) {
    size_t end = i + 1;
    while (end < to && casters_[end].mesh == casters_[i].mesh &&
           casters_[end].submesh == casters_[i].submesh && casters_[end].submeshes == casters_[i].submeshes)
      ++end;
    const size_t start = casterMatrices_.size();
    for (size_t k = i; k < end; ++k) {
      const Pending& p = pending_[casters_[k].pending];
      const std::vector<glm::mat4>& arena = p.inFrame ? frameMatrices_ : queuedMatrices_;
      const glm::mat4* m = p.kept ? p.kept : arena.data() + p.firstMatrix;
      casterMatrices_.insert(casterMatrices_.end(), m, m + p.item.count);
    }
    // The first entry stands for the whole run: the mesh fields are equal throughout, and the
    // count and matrices are set below.
    DrawItem item = pending_[casters_[i].pending].item;
    // With a limit of 1023, 2000 copies become draws of 1023 and 977; without instancing each copy
    // is a draw of its own.
    for (size_t first = start; first < casterMatrices_.size();) {
      item.count = instancing ? int(std::min<size_t>(casterMatrices_.size() - first, kMaxInstances)) : 1;
      item.instanced = instancing;
      item.firstInstance = int(first);
      casterDraws_.push_back(item);
      first += size_t(item.count);
    }
    i = end;
  }
  device_->setInstances(casterMatrices_);
  for (DrawItem& item : casterDraws_) {
    // Set only now that casterMatrices_ has stopped growing; an address taken while it was being
    // filled could have gone stale.
    item.matrices = casterMatrices_.data() + item.firstInstance;
    device_->drawShadowCaster(item);
    ++stats_.shadowCasterDrawCalls;
    long triangles = 0;
    // One draw may cast several submeshes, so their triangles are added up, stopping at the mesh's
    // last one.
    for (int s = item.submesh; s < std::min(item.submesh + item.submeshCount, item.mesh->subMeshCount()); ++s)
      triangles += item.mesh->triangleCount(s);
    stats_.shadowCasterTriangles += triangles * item.count;
  }
}

}  // namespace yolka
