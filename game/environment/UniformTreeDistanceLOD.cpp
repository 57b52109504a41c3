#include "game/environment/UniformTreeDistanceLOD.h"

#include <algorithm>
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

std::shared_ptr<Mesh> meshOf(Renderer* r) {
  if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
    MeshFilter* f = mr->filter();
    return f ? f->sharedMesh : nullptr;
  }
  if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) return sr->sharedMesh;
  return nullptr;
}

}  // namespace

void UniformTreeDistanceLOD::awake() {
  // One per object: a second one would fight the first over the terrain's tree distance.
  for (auto& c : gameObject().components())
    if (c.get() != this && !c->destroying() && dynamic_cast<UniformTreeDistanceLOD*>(c.get())) {
      logWarning("UniformTreeDistanceLOD on " + gameObject().path() +
                 ": the object already has one; this second one is removed");
      refused_ = true;
      setEnabled(false);
      runtime().destroy(*this);
      return;
    }
}

void UniformTreeDistanceLOD::onEnable() {
  if (refused_) return;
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
  if (!refused_) Release();
}

float UniformTreeDistanceLOD::activeDistanceFor(const std::vector<float>& distances, int level) {
  if (distances.empty()) return 30.0f;
  return distances[size_t(std::clamp(level, 0, int(distances.size()) - 1))];
}

float UniformTreeDistanceLOD::ActiveDistance() const {
  return activeDistanceFor(modelDistances, QualitySettings::of(runtime()).qualityLevel());
}

float UniformTreeDistanceLOD::EffectiveDrawDistance() const {
  if (drawDistance > 0.0f) return drawDistance;
  if (initialized_) return originalTreeDistance_;
  if (const Terrain* t = terrain.get()) return t->treeDistance;
  return 0.0f;
}

std::vector<UniformTreeDistanceLOD::Part> UniformTreeDistanceLOD::partsOf(
    const glm::mat4& toRoot, const std::vector<Renderer*>& renderers) {
  std::vector<Part> out;
  for (Renderer* r : renderers) {
    if (!r) continue;
    std::shared_ptr<Mesh> mesh = meshOf(r);
    if (!mesh) continue;
    for (int s = 0; s < mesh->subMeshCount() && s < int(r->sharedMaterials.size()); ++s) {
      const std::shared_ptr<Material>& source = r->sharedMaterials[size_t(s)];
      if (!source) continue;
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
        nb->buffer.resize(kBatchSize);
        batches_.push_back(std::move(nb));
        b = batches_.end() - 1;
      }
      Part p;
      p.batch = int(b - batches_.begin());
      p.local = toRoot * r->transform().localToWorld();
      p.identity = p.local == glm::mat4(1.0f);
      out.push_back(p);
    }
  }
  return out;
}

void UniformTreeDistanceLOD::Initialize() {
  Terrain* t = terrain.get();
  if (initialized_ || !t || !t->terrainData) return;
  const TerrainData& data = *t->terrainData;
  originalTreeDistance_ = t->treeDistance;

  Runtime& rt = runtime();
  prototypes_.clear();
  std::vector<glm::vec3> rootScales;
  for (const TreePrototype& proto : data.treePrototypes()) {
    Prototype slot;
    glm::vec3 rootScale(1.0f);
    if (proto.prefab) {
      GameObject& root = rt.buildInactive(proto.prefab);
      slot.filled = true;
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
      if (LODGroup* g = root.get<LODGroup>()) {
        slot.near = g->lods.empty() ? partsOf(toRoot, allActive()) : partsOf(toRoot, level(g->lods.front()));
        slot.far = g->lods.size() >= 2 ? partsOf(toRoot, level(g->lods.back())) : slot.near;
      } else {
        slot.near = partsOf(toRoot, allActive());
        slot.far = slot.near;
      }
      rt.destroy(root);
    }
    prototypes_.push_back(std::move(slot));
    rootScales.push_back(rootScale);
  }

  const glm::vec3 size = data.size();
  const Transform& tt = t->transform();
  records_.clear();
  records_.reserve(data.treeInstances().size());
  for (const TreeInstance& ti : data.treeInstances()) {
    if (ti.prototypeIndex < 0 || ti.prototypeIndex >= int(prototypes_.size())) continue;
    if (!prototypes_[size_t(ti.prototypeIndex)].filled) continue;
    const glm::vec3 s = rootScales[size_t(ti.prototypeIndex)];
    Record r;
    r.position = tt.transformPoint(ti.position * size);
    r.prototype = ti.prototypeIndex;
    glm::mat4 m = glm::translate(glm::mat4(1.0f), r.position);
    m = glm::rotate(m, ti.rotation, glm::vec3(0.0f, 1.0f, 0.0f));
    r.matrix = glm::scale(m, glm::vec3(ti.widthScale * s.x, ti.heightScale * s.y, ti.widthScale * s.z));
    records_.push_back(r);
  }
  initialized_ = true;
  t->treeDistance = 0.0f;
}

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
  Initialize();
  if (!initialized_) return;
  const CameraState* st = stateOf(camera);
  const bool reuse =
      view_.get() == &camera && st && st->quality == QualitySettings::of(runtime()).qualityLevel() &&
      runtime().time().unscaledTime < st->nextRefresh && st->modelDistance == ActiveDistance() &&
      st->drawDistance == EffectiveDrawDistance() && st->farClip == camera.farClipPlane;
  if (!reuse) Refresh(camera);
  Draw(camera);
  lastRendered_ = &camera;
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
    fresh.near.assign(records_.size(), 0);
    fresh.classified.assign(records_.size(), 0);
    cameraStates_.emplace_back(camera.id(), std::move(fresh));
    st = &cameraStates_.back().second;
  }
  const int prevQ = st->quality;
  st->quality = q;
  st->nextRefresh = runtime().time().unscaledTime + refreshInterval;
  st->modelDistance = ActiveDistance();
  st->drawDistance = EffectiveDrawDistance();
  st->farClip = camera.farClipPlane;

  for (auto& b : batches_) b->matrices.clear();
  NearTrees = FarTrees = 0;

  const glm::vec3 eye = camera.transform().position();
  const float cx = eye.x, cz = eye.z;
  const float D = st->modelDistance;
  const float L = std::min(st->drawDistance, camera.farClipPlane + 30.0f);
  const float L2 = L * L;
  const bool band = prevQ == q;
  const float nearT2 = (D + hysteresis) * (D + hysteresis), farT2 = (D - hysteresis) * (D - hysteresis),
              plainT2 = D * D;
  const size_t n = records_.size();
  std::vector<uint8_t>& stNear = st->near;
  std::vector<uint8_t>& stClassified = st->classified;
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    const float dx = cx - r.position.x, dz = cz - r.position.z;
    const float d2 = dx * dx + dz * dz;
    const float t2 = band && stClassified[i] ? (stNear[i] ? nearT2 : farT2) : plainT2;
    const bool near = d2 <= t2;
    stNear[i] = near;
    stClassified[i] = true;
    r.near = near;
    r.classified = true;
    if (d2 > L2) continue;
    const Prototype& proto = prototypes_[size_t(r.prototype)];
    const std::vector<Part>* parts;
    if (near) {
      ++NearTrees;
      parts = &proto.near;
    } else {
      ++FarTrees;
      parts = &proto.far;
    }
    for (const Part& p : *parts) {
      auto& list = batches_[size_t(p.batch)]->matrices;
      if (p.identity)
        list.push_back(r.matrix);
      else
        list.push_back(r.matrix * p.local);
    }
  }
}

void UniformTreeDistanceLOD::Draw(Camera& camera) {
  const bool instancing = Graphics::of(runtime()).supportsInstancing();
  for (auto& bp : batches_) {
    Batch& b = *bp;
    const size_t n = b.matrices.size();
    if (n == 0) continue;
    if (instancing) {
      for (size_t first = 0; first < n; first += kBatchSize) {
        const size_t k = std::min(n - first, size_t(kBatchSize));
        std::copy_n(b.matrices.begin() + std::ptrdiff_t(first), k, b.buffer.begin());
        Graphics::drawMeshInstanced(*b.mesh, b.submesh, *b.material,
                                    std::span<const glm::mat4>(b.buffer.data(), k), nullptr, b.shadows,
                                    b.receiveShadows, b.layer, &camera, LightProbeUsage::BlendProbes);
      }
    } else {
      for (const glm::mat4& m : b.matrices)
        Graphics::drawMesh(*b.mesh, m, *b.material, b.layer, &camera, b.submesh, nullptr, b.shadows,
                           b.receiveShadows);
    }
  }
}

void UniformTreeDistanceLOD::Release() {
  if (initialized_)
    if (Terrain* t = terrain.get()) t->treeDistance = originalTreeDistance_;
  materials_.clear();
  batches_.clear();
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
  v.op("Release", this, &UniformTreeDistanceLOD::Release);
}

}  // namespace yolka
