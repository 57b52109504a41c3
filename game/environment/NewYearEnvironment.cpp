/*
 * Swaps a terrain's data for a winter copy and keeps a particle snowfall around the camera in use.
 * The swap and the particle setup happen in awake; Restore, run on destruction, writes the saved
 * values back, and a non-null winter is the sign that the swap is in force. lateUpdate and the two
 * Graphics callbacks lead to Follow, which moves the emitter and then has RecycleDistantSnow
 * relocate stray flakes. Follow can run several times in a frame, so the last camera position, the
 * smoothed velocity and the frame number are kept between calls to measure movement once per
 * frame.
 */
#include "game/environment/NewYearEnvironment.h"

#include <algorithm>

#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace yolka {
namespace {

// The collider takes world heights; the data holds them normalized.
void giveColliderData(TerrainCollider& collider, const TerrainData& data) {
  const int res = data.heightmapResolution();
  // Scales a copy, so the terrain data keeps its normalized heights: with a size.y of 200, a
  // stored 0.25 reaches the collider as 50.
  std::vector<float> h(data.heights());
  for (float& x : h) x *= data.size().y;
  collider.setHeights(res, res, {data.size().x, data.size().z}, std::move(h));
}

// Shortens v to the length most and keeps its direction. Squares are compared first, so the root
// and the division are reached only by a vector that is too long, not by a zero one. For most =
// 25, (30, 0, 40) has len2 2500 against 625 and is scaled by 25/50 to (15, 0, 20).
glm::vec3 clampedLength(glm::vec3 v, float most) {
  const float len2 = glm::dot(v, v);
  return len2 > most * most ? v * (most / std::sqrt(len2)) : v;
}

}  // namespace

// The buffer has the length that ConfigureSnow gives to maxParticles, so reading the live flakes
// needs no allocation while the game runs.
NewYearEnvironment::NewYearEnvironment() : snowParticles_(kMaxSnowParticles) {}

void NewYearEnvironment::awake() {
  Apply();
  ConfigureSnow();
}

void NewYearEnvironment::start() {
  started_ = true;
  // ConfigureSnow ran in awake and could only leave a request. From here on started_ is true and a
  // later call builds the mask itself. Without a snowfall there is no request and no mask.
  if (maskPending_) {
    maskPending_ = false;
    roofMask_.Build(runtime(), gameObject().sceneHandle());
  }
}

void NewYearEnvironment::onEnable() {
  Graphics& g = Graphics::of(runtime());
  beginSlot_ = g.beginCameraRendering.connect(
      [this](Camera& c) { runtime().guard(*this, "BeforeCamera", [&] { BeforeCamera(c); }); });
  preCullSlot_ = g.cameraPreCull.connect(
      [this](Camera& c) { runtime().guard(*this, "BeforeBuiltinCamera", [&] { BeforeBuiltinCamera(c); }); });
}

void NewYearEnvironment::onDisable() {
  // The service is looked up as a pointer and tested, so a missing Graphics is skipped; the slot
  // numbers are cleared either way.
  if (auto* g = runtime().service<Graphics>()) {
    g->beginCameraRendering.disconnect(beginSlot_);
    g->cameraPreCull.disconnect(preCullSlot_);
  }
  beginSlot_ = preCullSlot_ = 0;
}

void NewYearEnvironment::onDestroy() {
  Restore();
}

void NewYearEnvironment::Apply() {
  Terrain* t = terrain.get();
  // A second Apply while dressed would save the winter copy as the original, so a set winter ends
  // the call. Terrain, snow layer and data must all be present before anything is touched.
  if (winter || !t || !snowLayer || !t->terrainData) return;
  original = t->terrainData;
  originalDensity = t->detailObjectDensity;
  originalMaterial = t->materialTemplate;
  if (snowTerrainMaterial) t->materialTemplate = snowTerrainMaterial;
  originalLightmap = t->lightmapIndex;
  originalRealtimeLightmap = t->realtimeLightmapIndex;

  winter = original->copy();
  winter->name = original->name + " (winter runtime)";
  // Replaces the layers in place and keeps their number, so a layer index that was valid before
  // still is.
  auto layers = winter->terrainLayers;
  for (auto& l : layers) l = snowLayer;
  winter->terrainLayers = std::move(layers);

  // Prototypes and templates are paired by index up to the shorter list: with five prototypes and
  // three templates, prototypes 3 and 4 keep their own prefab.
  std::vector<TreePrototype> protos = winter->treePrototypes();
  for (size_t j = 0; j < protos.size() && j < snowyTreePrefabs.size(); ++j)
    if (snowyTreePrefabs[j]) protos[j].prefab = snowyTreePrefabs[j];
  winter->setTreePrototypes(std::move(protos));

  t->terrainData = winter;
  // The collider holds its own heights, so it has to be given the new data separately. It is
  // remembered here because Restore reaches it without going through the terrain.
  terrainCollider = t->gameObject().get<TerrainCollider>();
  if (TerrainCollider* c = terrainCollider.get()) giveColliderData(*c, *winter);
  t->detailObjectDensity = 0.0f;
}

void NewYearEnvironment::ConfigureSnow() {
  ParticleSystem* ps = snowfall.get();
  if (!ps) return;
  // Emptied before the settings change, so no flake born under the old ones lives on.
  ps->stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  auto& m = ps->main;
  m.simulationSpace = ParticleSystemSimulationSpace::World;
  m.cullingMode = ParticleSystemCullingMode::AlwaysSimulate;
  m.loop = true;
  m.prewarm = true;
  m.playOnAwake = true;
  m.startSpeed = MinMaxCurve(0.0f);
  m.startLifetime = MinMaxCurve(6.0f, 8.0f);
  m.startSize = MinMaxCurve(0.1f, 0.2f);
  m.maxParticles = kMaxSnowParticles;
  ps->shape.enabled = true;
  ps->shape.shapeType = ParticleSystemShapeType::Box;
  ps->shape.scale = {44.0f, 16.0f, 44.0f};
  ps->emission.enabled = true;
  // With lifetimes of at most 8 seconds, emission alone keeps no more than about 135 * 8 = 1080
  // flakes alive, just under the limit of 1125. Recycled flakes get a new lifetime, which can use
  // up that margin.
  ps->emission.rateOverTime = MinMaxCurve(135.0f);
  ps->collision.enabled = false;
  if (ParticleSystemRenderer* r = ps->renderer()) {
    r->setEnabled(true);
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
  }
  // Makes the next Follow treat the snow as unplaced and fill the air again, since the flakes were
  // cleared above.
  snowPlaced = false;
  // Colliders join the physics world when they are enabled, which at creation comes after this
  // component's early hooks; so the creation-time build waits for start (still before any follow step).
  if (started_)
    roofMask_.Build(runtime(), gameObject().sceneHandle());
  else
    maskPending_ = true;
}

void NewYearEnvironment::Restore() {
  if (!winter) return;
  if (Terrain* t = terrain.get()) {
    t->materialTemplate = originalMaterial;
    t->terrainData = original;
    t->detailObjectDensity = originalDensity;
    t->lightmapIndex = originalLightmap;
    t->realtimeLightmapIndex = originalRealtimeLightmap;
  }
  // Handled apart from the terrain, so the collider gets its heights back even when the terrain
  // reference is already empty.
  if (TerrainCollider* c = terrainCollider.get(); c && original) giveColliderData(*c, *original);
  winter.reset();
}

bool NewYearEnvironment::IsWorldCamera(const Camera* camera) const {
  if (!camera || !camera->isActiveAndEnabled()) return false;
  if (camera->cameraType != CameraType::Game) return false;
  if (camera->targetTexture) return false;
  if (camera->gameObject().sceneHandle() != gameObject().sceneHandle()) return false;
  if (camera->cullingMask == 0) return false;
  const CameraRenderData* data = camera->gameObject().get<CameraRenderData>();
  // A camera without render data counts as an ordinary one; only an explicit overlay camera is
  // turned down.
  return !data || data->renderType != CameraRenderType::Overlay;
}

void NewYearEnvironment::BeforeCamera(Camera& camera) {
  if (IsWorldCamera(&camera)) Follow(camera);
}

void NewYearEnvironment::BeforeBuiltinCamera(Camera& camera) {
  // While a render pipeline is active the other signal does this work, so this handler steps
  // aside.
  if (!Graphics::of(runtime()).renderPipelineActive && IsWorldCamera(&camera)) Follow(camera);
}

// Places the snow once after the updates, for the world camera of greatest depth; on equal depth
// the first one listed stays. The render callbacks may move it again for the camera about to draw.
void NewYearEnvironment::lateUpdate() {
  if (!snowfall.get()) return;
  const int n = Camera::getAllCameras(std::span<Camera*>(cameras_));
  Camera* best = nullptr;
  for (int i = 0; i < n; ++i)
    if (IsWorldCamera(cameras_[i]) && (!best || cameras_[i]->depth > best->depth)) best = cameras_[i];
  if (best) Follow(*best);
}

void NewYearEnvironment::Follow(Camera& camera) {
  const bool changed = view.get() != &camera;
  view = &camera;
  ParticleSystem* ps = snowfall.get();
  if (!ps) return;
  const Time& time = runtime().time();
  const glm::vec3 p = camera.transform().position();
  const glm::vec3 jump = p - lastSnowCameraPosition;
  // The limits are squared distances: 8 units after a change of camera, 18 for the same one. A
  // jump of 10 (100 squared) refills the snow around a new camera, but counts as movement when the
  // camera is the same.
  const bool replace = !snowPlaced || glm::dot(jump, jump) > (changed ? 64.0f : 324.0f);
  if (replace) {
    // A jump is no movement, so it must not turn into speed and push the snow ahead.
    snowVelocity = glm::vec3(0.0f);
  } else if (snowVelocityFrame != static_cast<int>(time.frameCount)) {
    // Reached once per frame at most, since a second call would measure almost no movement, or the
    // gap between two cameras. The floor on dt avoids a division by zero when time stands still.
    const float dt = std::max(time.deltaTime, 0.001f);
    const glm::vec3 target = clampedLength({jump.x / dt, 0.0f, jump.z / dt}, 25.0f);
    // Exponential smoothing, so the response hardly depends on the frame rate: at 1/60 s, k is 1 -
    // exp(-0.1), about 0.095. With a deltaTime of 0 the velocity stays as it is.
    const float k = std::clamp(1.0f - std::exp(-6.0f * time.deltaTime), 0.0f, 1.0f);
    snowVelocity += (target - snowVelocity) * k;
  }
  snowVelocityFrame = static_cast<int>(time.frameCount);
  // Puts the emitter where the camera would be in 1.2 seconds, at most 12 units ahead: a speed of
  // 5 gives 6, and from 10 upwards the lead is 12.
  const glm::vec3 lead = clampedLength(snowVelocity * 1.2f, 12.0f);
  Transform& st = ps->transform();
  st.setPosition(p + glm::vec3(0.0f, 4.0f, 0.0f) + lead);
  st.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  lastSnowCameraPosition = p;
  snowPlaced = true;
  if (replace) {
    // Eight seconds is the longest start lifetime, so the air is already full of flakes of all
    // ages when the snow appears.
    ps->simulate(8.0f, true, true, true);
    ps->play(true);
  }
  // Comes after the move and the refill, so flakes just created under a roof are relocated before
  // they are drawn.
  RecycleDistantSnow(p, lead);
  GameObject& so = ps->gameObject();
  // If the camera does not draw the snow's layer, the snow moves to the lowest layer it does draw:
  // a mask with bits 2 and 5 gives layer 2.
  if (!layerInMask(so.layer(), camera.cullingMask))
    for (int l = 0; l < 32; ++l)
      if (layerInMask(l, camera.cullingMask)) {
        so.setLayer(l);
        break;
      }
  // Set again on each follow step, so switching the emission or the renderer off elsewhere lasts
  // only until the next one.
  ps->emission.enabled = true;
  if (ParticleSystemRenderer* r = ps->renderer()) r->setEnabled(true);
  if (!ps->isPlaying()) ps->play(true);
}

void NewYearEnvironment::RecycleDistantSnow(glm::vec3 c, glm::vec3 lead) {
  ParticleSystem* ps = snowfall.get();
  if (!ps) return;
  const int n = ps->getParticles(std::span<Particle>(snowParticles_));
  if (n == 0) return;
  Random& rng = runtime().random();
  // Flakes respawn around a point shifted by 0.6 of the lead, so with a full lead of 12 the centre
  // lies 7.2 units ahead of the camera.
  const glm::vec3 s = c + 0.6f * lead;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    Particle& q = snowParticles_[size_t(i)];
    const float dx = q.position.x - c.x, dz = q.position.z - c.z, dy = q.position.y - c.y;
    // A flake stays if it is within 24 units on the ground (576 squared), between 10 below and 14
    // above the camera, and not under a roof. An offset of (20, 14) gives 596 and is recycled. The
    // roof lookup comes last, so distant flakes skip it.
    if (dx * dx + dz * dz < 576.0f && dy > -10.0f && dy < 14.0f && !roofMask_.Contains(q.position)) continue;
    any = true;
    bool outside = false;
    for (int attempt = 0; attempt < 5 && !outside; ++attempt) {
      float rx, ry;
      // Draws points in a square until one falls inside the unit circle, which spreads flakes
      // evenly over the disc instead of crowding its middle.
      do {
        rx = rng.range(-1.0f, 1.0f);
        ry = rng.range(-1.0f, 1.0f);
      } while (rx * rx + ry * ry > 1.0f);
      const float h = rng.range(-2.0f, 12.0f);
      q.position = {s.x + 20.0f * rx, s.y + h, s.z + 20.0f * ry};
      outside = !roofMask_.Contains(q.position);
    }
    // Five tries all indoors: the flake goes at the next update rather than fall inside.
    q.remainingLifetime = outside ? rng.range(4.0f, 8.0f) : 0.0f;
  }
  // The count stays n even for flakes given up, which expire through their zero lifetime; with
  // nothing changed the write is skipped.
  if (any) ps->setParticles(std::span<const Particle>(snowParticles_), n);
}

namespace {
// One roof patch, read only: where it stands and how much of its grid has a roof.
void reflectRoofPatch(void* object, Visitor& v) {
  // The visitor hands the patch over as an untyped pointer, so this function must be paired only
  // with Patch objects, as reflect does below.
  const auto& p = *static_cast<const WinterSnowRoofMask::Patch*>(object);
  v.readOnly("center", [&p] { return Value::vector(glm::vec4(p.bounds.center, 0.0f), 3); });
  v.readOnly("size", [&p] { return Value::vector(glm::vec4(p.bounds.size(), 0.0f), 3); });
  v.readOnly("width", [&p] { return Value::integer(p.width); });
  v.readOnly("depth", [&p] { return Value::integer(p.depth); });
  v.readOnly("roofCells", [&p] {
    return Value::integer(std::count_if(p.heights.begin(), p.heights.end(),
                                        [](float h) { return h != WinterSnowRoofMask::kNoRoof; }));
  });
}
}  // namespace

void NewYearEnvironment::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("terrain", terrain);
  v.field("snowfall", snowfall);
  v.optionalField("preferredCamera",
                  preferredCamera);  // not consulted: the followed camera is chosen each step
  v.readOnly("snowyTreePrefabs",
             [this] { return Value::integer(static_cast<int64_t>(snowyTreePrefabs.size())); });
  v.readOnly("originalDensity", [this] { return Value::real(originalDensity); });
  v.readOnly("originalLightmap", [this] { return Value::integer(originalLightmap); });
  v.readOnly("originalRealtimeLightmap", [this] { return Value::integer(originalRealtimeLightmap); });
  v.readOnly("IsApplied", [this] { return Value::boolean(IsApplied()); });
  v.readOnly("SnowCamera",
             [this] { return Value::string(view ? view->gameObject().path() : std::string()); });
  v.readOnly("BuildingCount", [this] { return Value::integer(roofMask_.BuildingCount()); });
  // What the tools read of the director's own state: the roof mask, the snow buffer, the cameras.
  if (v.wantsCallables())
    v.visitList("roofPatches",
                ListRef{roofMask_.patches().size(),
                        [this](Visitor& ev, size_t k, std::string_view n) {
                          ev.visitNested(
                              n, Nested{const_cast<WinterSnowRoofMask::Patch*>(&roofMask_.patches()[k]),
                                        &reflectRoofPatch});
                        },
                        {}});
  v.readOnly("snowParticleBuffer",
             [this] { return Value::integer(static_cast<int64_t>(snowParticles_.size())); });
  v.readOnly("snowParticleCapacity",
             [this] { return Value::integer(static_cast<int64_t>(snowParticles_.capacity())); });
  v.readOnly("started", [this] { return Value::boolean(started_); });
  v.readOnly("maskPending", [this] { return Value::boolean(maskPending_); });
  v.readOnly("camerasSeen", [this] {
    return Value::integer(
        std::count_if(cameras_.begin(), cameras_.end(), [](Camera* c) { return c != nullptr; }));
  });
  v.field("snowPlaced", snowPlaced);
  v.field("lastSnowCameraPosition", lastSnowCameraPosition);
  v.field("snowVelocity", snowVelocity);
  v.field("snowVelocityFrame", snowVelocityFrame);
  // Calling Apply or Restore twice in a row is harmless: the first call sets or clears winter, and
  // the second returns on it.
  v.op("Apply", this, &NewYearEnvironment::Apply);
  v.op("ConfigureSnow", this, &NewYearEnvironment::ConfigureSnow);
  v.op("Restore", this, &NewYearEnvironment::Restore);
}

}  // namespace yolka
