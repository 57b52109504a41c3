/*
 * Draws a terrain's trees as instanced batches, picking a near, middle or far model for a tree by
 * its ground distance from the camera. Initialize turns prototypes into parts that point at shared
 * batches and planted trees into records, then sets the terrain's own tree distance to zero. For a
 * rendered camera, RenderForCamera has Refresh sort the records into the batches' lists when the
 * last fill no longer fits, and Draw submit them. Those lists are shared between cameras and hold
 * the latest fill; the near or far memory is kept per camera. Release hands the tree distance
 * back.
 */
#include "game/environment/UniformTreeDistanceLOD.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace yolka {
namespace {

// In a template built inactive only the root is switched off: an object counts
// as active when it and every ancestor below the root are active themselves.
bool activeInTemplate(const GameObject& o) {
  for (const Transform* t = &o.transform(); t && t->parent(); t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// A skinned renderer gives its shared mesh, so such a tree is drawn without its bones. A null or
// other kind of renderer gives null, which partsOf skips.
std::shared_ptr<Mesh> meshOf(Renderer* r) {
  if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
    MeshFilter* f = mr->filter();
    return f ? f->sharedMesh : nullptr;
  }
  if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) return sr->sharedMesh;
  return nullptr;
}

// Interleaves the bits of two cell numbers: sorting by it walks the ground in
// ever larger squares, so any run of consecutive trees stands close together.
constexpr float kCell = 8.0f;  // metres: the smallest square of the walk
uint64_t squareOrder(float x, float z) {
  // Moves bit k to bit 2k and leaves gaps for the other coordinate: 3 (binary 11) becomes 5
  // (binary 101).
  auto spread = [](uint32_t v) {
    uint64_t r = v;
    r = (r | (r << 16)) & 0x0000ffff0000ffffull;
    r = (r | (r << 8)) & 0x00ff00ff00ff00ffull;
    r = (r | (r << 4)) & 0x0f0f0f0f0f0f0f0full;
    r = (r | (r << 2)) & 0x3333333333333333ull;
    r = (r | (r << 1)) & 0x5555555555555555ull;
    return r;
  };
  // Offset so that any plausible world coordinate maps to a non-negative cell.
  auto cell = [](float v) {
    if (!std::isfinite(v)) return uint32_t(2147483648u);  // bad tree data: any cell does, it is not drawn
    // Clamped as a double, so the conversion to an integer stays in range however large the
    // coordinate is. A coordinate of -5 falls in cell -1, which the offset turns into 2147483647.
    const double c = std::clamp(std::floor(double(v) / kCell), -2147483648.0, 2147483647.0);
    return uint32_t(int64_t(c) + 2147483648ll);
  };
  // x takes the even bits and z the odd ones. Leaving the offset aside, cells (0,0), (1,0), (0,1)
  // and (1,1) get 0, 1, 2 and 3, a complete 2 by 2 square before the next one begins.
  return spread(cell(x)) | (spread(cell(z)) << 1);
}

}  // namespace

void UniformTreeDistanceLOD::awake() {
  // One per object: a second one would fight the first over the terrain's tree distance.
  for (auto& c : gameObject().components())
    if (c.get() != this && !c->destroying() && dynamic_cast<UniformTreeDistanceLOD*>(c.get())) {
      logWarning("UniformTreeDistanceLOD on " + gameObject().path() +
                 ": the object already has one; this second one is removed");
      // Set before the component is switched off, because onEnable and onDisable test it to leave
      // the terrain to the first component.
      refused_ = true;
      setEnabled(false);
      runtime().destroy(*this);
      return;
    }
}

void UniformTreeDistanceLOD::onEnable() {
  if (refused_) return;
  // Takes over the terrain before a camera renders. If the terrain has no data yet this does
  // nothing, and RenderForCamera tries again.
  Initialize();
  Graphics& g = Graphics::of(runtime());
  beginSlot_ = g.beginCameraRendering.connect(
      [this](Camera& c) { runtime().guard(*this, "begin-rendering", [&] { RenderForCamera(c); }); });
  preCullSlot_ = g.cameraPreCull.connect([this](Camera& c) {
    runtime().guard(*this, "pre-cull", [&] {
      if (!Graphics::of(runtime()).renderPipelineActive) RenderForCamera(c);
    });
  });
}

void UniformTreeDistanceLOD::onDisable() {
  if (beginSlot_ || preCullSlot_)
    if (auto* g = runtime().service<Graphics>()) {
      g->beginCameraRendering.disconnect(beginSlot_);
      g->cameraPreCull.disconnect(preCullSlot_);
    }
  beginSlot_ = preCullSlot_ = 0;
  // Comes after the disconnection, so no camera callback can build everything again once it has
  // been released.
  if (!refused_) Release();
}

// Levels beyond the list use its last entry: {20, 40, 60} at level 5 gives 60. An empty list gives
// 30.
float UniformTreeDistanceLOD::activeDistanceFor(const std::vector<float>& distances, int level) {
  if (distances.empty()) return 30.0f;
  return distances[size_t(std::clamp(level, 0, int(distances.size()) - 1))];
}

float UniformTreeDistanceLOD::ActiveDistance() const {
  return activeDistanceFor(modelDistances, QualitySettings::of(runtime()).qualityLevel());
}

float UniformTreeDistanceLOD::ActiveFarModelDistance() const {
  // Without a list of its own the far model starts at the model distance, which leaves no room for
  // middle levels in Refresh.
  if (farModelDistances.empty()) return ActiveDistance();
  return activeDistanceFor(farModelDistances, QualitySettings::of(runtime()).qualityLevel());
}

float UniformTreeDistanceLOD::EffectiveDrawDistance() const {
  if (drawDistance > 0.0f) return drawDistance;
  // Once initialized, the terrain's own tree distance reads zero, so the captured value has to be
  // used. The terrain is asked only before that.
  if (initialized_) return originalTreeDistance_;
  if (const Terrain* t = terrain.get()) return t->treeDistance;
  return 0.0f;
}

// Turns the renderers of one level into parts: a batch index and a matrix from mesh space to the
// template root's space. It adds to materials_ and batches_ as needed, so levels and prototypes
// using the same mesh and material end up in one batch.
std::vector<UniformTreeDistanceLOD::Part> UniformTreeDistanceLOD::partsOf(
    const glm::mat4& toRoot, const std::vector<Renderer*>& renderers) {
  std::vector<Part> out;
  for (Renderer* r : renderers) {
    if (!r) continue;
    std::shared_ptr<Mesh> mesh = meshOf(r);
    if (!mesh) continue;
    // Stops at the shorter of submeshes and materials: two submeshes with three materials give two
    // parts. A slot with an empty material gives none.
    for (int s = 0; s < mesh->subMeshCount() && s < int(r->sharedMaterials.size()); ++s) {
      const std::shared_ptr<Material>& source = r->sharedMaterials[size_t(s)];
      if (!source) continue;
      // One copy is made per source material, so equal sources give equal pointers and their
      // batches can be matched. The changes go to the copy and leave the source as it was.
      auto m = std::find_if(materials_.begin(), materials_.end(), [&](auto& e) { return e.first == source; });
      if (m == materials_.end()) {
        auto copy = Material::copy(*source);
        copy->name = source->name + " (tree instances)";
        copy->enableInstancing = true;
        copy->disableKeyword("LOD_FADE_CROSSFADE");
        materials_.emplace_back(source, std::move(copy));
        m = materials_.end() - 1;
      }
      const int layer = r->gameObject().layer();
      // A draw call takes these values once for all its instances, so renderers may share a batch
      // only when every one of them agrees.
      auto b = std::find_if(batches_.begin(), batches_.end(), [&](const std::unique_ptr<Batch>& x) {
        return x->mesh == mesh && x->submesh == s && x->material == m->second && x->layer == layer &&
               x->shadows == r->shadowCastingMode && x->receiveShadows == r->receiveShadows;
      });
      if (b == batches_.end()) {
        auto nb = std::make_unique<Batch>();
        nb->mesh = mesh;
        nb->submesh = s;
        nb->layer = layer;
        nb->material = m->second;
        nb->shadows = r->shadowCastingMode;
        nb->receiveShadows = r->receiveShadows;
        batches_.push_back(std::move(nb));
        b = batches_.end() - 1;
      }
      Part p;
      // An index stays valid while batches_ grows. It loses its meaning when the batches are
      // retired, so prototypes_ is cleared along with them.
      p.batch = int(b - batches_.begin());
      p.local = toRoot * r->transform().localToWorld();
      // An exact match lets Refresh use the tree's matrix as it is and save a multiplication per
      // tree.
      p.identity = p.local == glm::mat4(1.0f);
      out.push_back(p);
    }
  }
  return out;
}

void UniformTreeDistanceLOD::Initialize() {
  Terrain* t = terrain.get();
  // Repeated calls are cheap and harmless, which lets onEnable, RenderForCamera and Refresh all
  // call this. Without a terrain or its data the component stays uninitialized.
  if (initialized_ || !t || !t->terrainData) return;
  const TerrainData& data = *t->terrainData;
  // Must be read before the last line of this method sets it to zero.
  originalTreeDistance_ = t->treeDistance;

  Runtime& rt = runtime();
  prototypes_.clear();
  std::vector<glm::vec3> rootScales;
  for (const TreePrototype& proto : data.treePrototypes()) {
    Prototype slot;
    glm::vec3 rootScale(1.0f);
    if (proto.prefab) {
      // A temporary object, built to read its renderers and destroyed below. Batches share
      // ownership of the meshes and parts hold plain matrices, so nothing kept here points into
      // it.
      GameObject& root = rt.buildInactive(proto.prefab);
      slot.filled = true;
      // toRoot cancels the root's own transform, scale included, so the scale is kept apart and
      // multiplied into the matrix of each tree.
      rootScale = root.transform().localScale();
      const glm::mat4 toRoot = root.transform().worldToLocal();
      auto allActive = [&] {
        std::vector<Renderer*> all, active;
        root.getAllInChildren<Renderer>(all, true);
        for (Renderer* r : all)
          if (activeInTemplate(r->gameObject())) active.push_back(r);
        return active;
      };
      auto level = [](const LOD& l) {
        std::vector<Renderer*> v;
        for (const Ref<Renderer>& r : l.renderers) v.push_back(r.get());
        return v;
      };
      // The first level is near, the last is far and those between are middle: of four levels, 1
      // and 2 are middle. A single level serves as both near and far, and a group without levels
      // falls back to the active renderers.
      if (LODGroup* g = root.get<LODGroup>()) {
        slot.near = g->lods.empty() ? partsOf(toRoot, allActive()) : partsOf(toRoot, level(g->lods.front()));
        slot.far = g->lods.size() >= 2 ? partsOf(toRoot, level(g->lods.back())) : slot.near;
        for (size_t k = 1; k + 1 < g->lods.size(); ++k)
          slot.middle.push_back(partsOf(toRoot, level(g->lods[k])));
      } else {
        slot.near = partsOf(toRoot, allActive());
        slot.far = slot.near;
      }
      rt.destroy(root);
    }
    // Added even when the prototype has no prefab, because trees refer to prototypes by position
    // in this list.
    prototypes_.push_back(std::move(slot));
    rootScales.push_back(rootScale);
  }

  // Joins the boxes of all levels, so a tree's one culling sphere holds whichever model Refresh
  // picks. The first box replaces the default one instead of being joined to it.
  for (Prototype& slot : prototypes_) {
    bool any = false;
    std::vector<const std::vector<Part>*> levels{&slot.near, &slot.far};
    for (const std::vector<Part>& m : slot.middle) levels.push_back(&m);
    for (const std::vector<Part>* parts : levels)
      for (const Part& p : *parts) {
        const Bounds b = batches_[size_t(p.batch)]->mesh->bounds().transformed(p.local);
        if (any)
          slot.box.encapsulate(b);
        else
          slot.box = b;
        any = true;
      }
  }

  const glm::vec3 size = data.size();
  const Transform& tt = t->transform();
  records_.clear();
  records_.reserve(data.treeInstances().size());
  int unplaced = 0;
  for (const TreeInstance& ti : data.treeInstances()) {
    // Trees whose prototype is out of range or has no prefab are left out without a warning.
    if (ti.prototypeIndex < 0 || ti.prototypeIndex >= int(prototypes_.size())) continue;
    if (!prototypes_[size_t(ti.prototypeIndex)].filled) continue;
    const glm::vec3 s = rootScales[size_t(ti.prototypeIndex)];
    Record r;
    // Tree positions are fractions of the terrain's size: (0.5, 0.1, 0.5) on a 500 by 100 by 500
    // terrain is (250, 10, 250) before the terrain's own transform.
    r.position = tt.transformPoint(ti.position * size);
    r.prototype = ti.prototypeIndex;
    // Built as move * turn * scale, so a vertex is scaled first, then turned about the vertical
    // axis, then moved. The rotation is in radians, and the width scale applies to both x and z.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), r.position);
    m = glm::rotate(m, ti.rotation, glm::vec3(0.0f, 1.0f, 0.0f));
    r.matrix = glm::scale(m, glm::vec3(ti.widthScale * s.x, ti.heightScale * s.y, ti.widthScale * s.z));
    const Bounds box = prototypes_[size_t(ti.prototypeIndex)].box.transformed(r.matrix);
    r.lo = box.min();
    r.hi = box.max();
    // Bad tree data: the tree is not drawn, and its box cannot spoil its neighbours'.
    if (!std::isfinite(r.lo.x + r.lo.y + r.lo.z + r.hi.x + r.hi.y + r.hi.z)) {
      // One test on the sum covers all six numbers, because a NaN or an infinity among them leaves
      // the sum non-finite.
      ++unplaced;
      continue;
    }
    r.order = squareOrder(r.position.x, r.position.z);
    // The radius is the length from the box's centre to a corner, so the sphere encloses the whole
    // box: extents of (2, 4, 4) give 6.
    r.sphere = glm::vec4(box.center, glm::length(box.extents));
    records_.push_back(r);
  }
  if (unplaced > 0)
    logWarning("UniformTreeDistanceLOD on " + gameObject().path() + ": " + std::to_string(unplaced) +
               " trees with a non-finite place or size are not drawn");
  // Square by square, so the trees of one draw stand together (ties keep planting order).
  std::stable_sort(records_.begin(), records_.end(),
                   [](const Record& a, const Record& b) { return a.order < b.order; });
  // Remembered so that reloadIfReplanted can tell when the terrain carries other data or its trees
  // have changed.
  dataSerial_ = data.serial();
  treeVersion_ = data.treeVersion();
  initialized_ = true;
  t->treeDistance = 0.0f;
}

// Gives null for a camera that has not been refreshed since the last build, which makes
// RenderForCamera refresh it.
const UniformTreeDistanceLOD::CameraState* UniformTreeDistanceLOD::stateOf(const Camera& camera) const {
  for (auto& e : cameraStates_)
    if (e.first == camera.id()) return &e.second;
  return nullptr;
}

void UniformTreeDistanceLOD::RenderForCamera(Camera& camera) {
  if (!isActiveAndEnabled()) return;
  if (camera.cameraType != CameraType::Game && camera.cameraType != CameraType::SceneView) return;
  Terrain* t = terrain.get();
  if (!t || !t->isActiveAndEnabled()) return;
  // Has to come before Initialize, which returns at once while the old build is still marked as
  // initialized.
  reloadIfReplanted(*t);
  Initialize();
  if (!initialized_) return;
  const CameraState* st = stateOf(camera);
  // The batches hold one camera's fill, so another camera in between forces a new one: rendering
  // A, B, A refreshes three times. Movement alone does not, so the chosen models can lag by up to
  // refreshInterval. Unscaled time keeps refreshes going while the game is paused.
  const bool reuse =
      view_.get() == &camera && st && st->quality == QualitySettings::of(runtime()).qualityLevel() &&
      runtime().time().unscaledTime < st->nextRefresh && st->modelDistance == ActiveDistance() &&
      st->farModelDistance == ActiveFarModelDistance() && st->drawDistance == EffectiveDrawDistance() &&
      st->farClip == camera.farClipPlane;
  if (!reuse) Refresh(camera);
  Draw(camera);
  lastRendered_ = &camera;
}

void UniformTreeDistanceLOD::retireBatches() {
  // The batches just dropped stay alive until the next retirement, because the renderer may still
  // have to read lists submitted from them. The swap leaves batches_ empty.
  retired_.clear();
  retired_.swap(batches_);
}

void UniformTreeDistanceLOD::reloadIfReplanted(const Terrain& t) {
  if (!initialized_ || !t.terrainData) return;
  if (t.terrainData->serial() == dataSerial_ && t.terrainData->treeVersion() == treeVersion_) return;
  // The terrain still has its tree distance at zero: keep the one captured first.
  const float captured = originalTreeDistance_;
  // All of this refers to the old trees by index: parts to batches, records to prototypes, and the
  // per-camera arrays to records. It has to go together.
  materials_.clear();
  retireBatches();
  records_.clear();
  prototypes_.clear();
  cameraStates_.clear();
  view_.reset();
  initialized_ = false;
  Initialize();
  // Initialize has just captured the zero set by the earlier build. If the terrain first had 80,
  // this puts 80 back for drawing and for Release.
  originalTreeDistance_ = captured;
}

void UniformTreeDistanceLOD::Refresh(Camera& camera) {
  Initialize();
  if (!initialized_) return;
  view_ = &camera;
  const int q = QualitySettings::of(runtime()).qualityLevel();
  CameraState* st = nullptr;
  for (auto& e : cameraStates_)
    if (e.first == camera.id()) st = &e.second;
  if (!st) {
    CameraState fresh;
    // One entry per record, in record order. Nothing is classified yet, so the first pass uses the
    // plain distance without hysteresis.
    fresh.near.assign(records_.size(), 0);
    fresh.classified.assign(records_.size(), 0);
    cameraStates_.emplace_back(camera.id(), std::move(fresh));
    // Taken after the insertion, since growing the vector can move its elements.
    st = &cameraStates_.back().second;
  }
  // Read before it is overwritten, to tell below whether the quality level has changed since this
  // camera's last refresh.
  const int prevQ = st->quality;
  st->quality = q;
  st->nextRefresh = runtime().time().unscaledTime + refreshInterval;
  st->modelDistance = ActiveDistance();
  st->farModelDistance = ActiveFarModelDistance();
  st->drawDistance = EffectiveDrawDistance();
  st->farClip = camera.farClipPlane;

  batchPtrs_.clear();
  for (auto& b : batches_) {
    b->matrices.clear();
    b->draws.clear();
    b->spheres.clear();
    batchPtrs_.push_back(b.get());
  }
  NearTrees = FarTrees = 0;

  const glm::vec3 eye = camera.transform().position();
  const float cx = eye.x, cz = eye.z;
  const float D = st->modelDistance;
  // Nothing is gathered much beyond the far plane; the extra 30 keeps trees that stand behind it
  // but may reach in front. A draw distance of 500 with a far plane of 100 gives 130.
  const float L = std::min(st->drawDistance, camera.farClipPlane + 30.0f);
  const float L2 = L * L;
  // After a change of quality the old near or far state belongs to other distances, so one pass
  // decides by the plain distance.
  const bool band = prevQ == q;
  // Two limits stop a tree near the border from flipping between models: with D = 30 and a
  // hysteresis of 2, a near tree stays near up to 32, and a far one turns near at 28.
  const float nearT2 = (D + hysteresis) * (D + hysteresis), farT2 = (D - hysteresis) * (D - hysteresis),
              plainT2 = D * D;
  const float F = st->farModelDistance, F2 = F * F;
  const float middleBand = F > D ? F - D : 0.0f;
  const size_t n = records_.size();
  std::vector<uint8_t>& stNear = st->near;
  std::vector<uint8_t>& stClassified = st->classified;
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    // Height is left out, so climbing above a tree does not change its model.
    const float dx = cx - r.position.x, dz = cz - r.position.z;
    const float d2 = dx * dx + dz * dz;
    const float t2 = band && stClassified[i] ? (stNear[i] ? nearT2 : farT2) : plainT2;
    const bool near = d2 <= t2;
    // Written only when they change: a refresh that dirtied every record would write the
    // whole list back to memory, more than it reads.
    if (stNear[i] != uint8_t(near)) stNear[i] = near;
    if (!stClassified[i]) stClassified[i] = true;
    if (r.near != near) r.near = near;
    if (!r.classified) r.classified = true;
    // Tested after the near state is stored, so trees beyond the draw distance keep their memory
    // up to date but are neither counted nor drawn.
    if (d2 > L2) continue;
    const Prototype& proto = prototypes_[size_t(r.prototype)];
    const std::vector<Part>* parts;
    if (near) {
      ++NearTrees;
      parts = &proto.near;
    } else {
      ++FarTrees;
      // No band (the far-model distance at or inside the model distance): no middle level,
      // even for a far tree the hysteresis keeps just inside both.
      if (!proto.middle.empty() && middleBand > 0.0f && d2 < F2) {
        // Splits the band from D to F evenly among the middle levels. With D = 30, F = 90 and two
        // levels, a tree at 45 gives 0.5 and level 0, and one at 70 gives 1.33 and level 1. The
        // clamp covers trees slightly inside D, where k is negative.
        const float k = (std::sqrt(d2) - D) / middleBand * float(proto.middle.size());
        parts = &proto.middle[size_t(std::clamp(int(k), 0, int(proto.middle.size()) - 1))];
      } else {
        parts = &proto.far;
      }
    }
    // One run a batch, every copy with its sphere: the renderer culls them one by one and
    // packs those a camera sees into draws of at most kBatchSize.
    for (const Part& p : *parts) {
      Batch& b = *batchPtrs_[size_t(p.batch)];
      b.spheres.push_back(r.sphere);
      if (p.identity)
        b.matrices.push_back(r.matrix);
      else
        b.matrices.push_back(r.matrix * p.local);
    }
  }
  // One draw spans the whole list. Its last value is the flag Draw tests to choose culling by
  // sphere, so the bounds can stay empty.
  for (auto& b : batches_)
    if (!b->matrices.empty()) b->draws.push_back({0, uint32_t(b->matrices.size()), {}, {}, true});
}

void UniformTreeDistanceLOD::Draw(Camera& camera) {
  const bool instancing = Graphics::of(runtime()).supportsInstancing();
  for (auto& bp : batches_) {
    Batch& b = *bp;
    const size_t n = b.matrices.size();
    if (n == 0) continue;
    if (instancing) {
      // The renderer reads the batch's lists when the camera renders, right after this callback.
      for (const Batch::Draw& d : b.draws) {
        const std::span<const glm::mat4> matrices(b.matrices.data() + d.first, d.count);
        // The flag decides which bounds go along: one sphere per instance, or a single box from lo
        // and hi for the whole run.
        if (d.near)
          Graphics::drawMeshInstancedCulled(*b.mesh, b.submesh, *b.material, matrices,
                                            std::span<const glm::vec4>(b.spheres.data() + d.first, d.count),
                                            b.shadows, b.receiveShadows, b.layer, &camera,
                                            LightProbeUsage::BlendProbes);
        else
          Graphics::drawMeshInstanced(*b.mesh, b.submesh, *b.material, matrices,
                                      Bounds::fromMinMax(d.lo, d.hi), b.shadows, b.receiveShadows, b.layer,
                                      &camera, LightProbeUsage::BlendProbes);
      }
    } else {
      // Without instancing each matrix becomes a draw call of its own, and the spheres are not
      // used.
      for (const glm::mat4& m : b.matrices)
        Graphics::drawMesh(*b.mesh, m, *b.material, b.layer, &camera, b.submesh, nullptr, b.shadows,
                           b.receiveShadows);
    }
  }
}

void UniformTreeDistanceLOD::Release() {
  // The captured distance means something only after a successful Initialize; without this test an
  // unset value could overwrite the terrain's.
  if (initialized_)
    if (Terrain* t = terrain.get()) t->treeDistance = originalTreeDistance_;
  materials_.clear();
  retireBatches();
  records_.clear();
  prototypes_.clear();
  view_.reset();
  initialized_ = false;
  cameraStates_.clear();
  lastRendered_.reset();
}

void UniformTreeDistanceLOD::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("terrain", terrain);
  v.field("modelDistances", modelDistances);
  v.field("farModelDistances", farModelDistances);
  v.field("drawDistance", drawDistance);
  v.field("hysteresis", hysteresis);
  v.field("refreshInterval", refreshInterval);
  v.readOnly("NearTrees", [this] { return Value::integer(NearTrees); });
  v.readOnly("FarTrees", [this] { return Value::integer(FarTrees); });
  v.readOnly("InstanceCount", [this] { return Value::integer(InstanceCount()); });
  v.readOnly("ActiveDistance", [this] { return Value::real(ActiveDistance()); });
  v.readOnly("EffectiveDrawDistance", [this] { return Value::real(EffectiveDrawDistance()); });
  v.readOnly("LastRenderedCamera", [this] {
    return Value::string(lastRendered_ ? lastRendered_->gameObject().path() : std::string());
  });
  v.readOnly("initialized", [this] { return Value::boolean(initialized_); });
  v.readOnly("batchCount", [this] { return Value::integer(static_cast<int64_t>(batches_.size())); });
  v.op("Initialize", this, &UniformTreeDistanceLOD::Initialize);
  // While the component is enabled, a Release called from here lasts until the next rendered
  // camera, because RenderForCamera initializes again.
  v.op("Release", this, &UniformTreeDistanceLOD::Release);
}

}  // namespace yolka
