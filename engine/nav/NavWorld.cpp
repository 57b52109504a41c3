// The navigation module's own part, the same on every platform: what is baked,
// how agents are placed, sent and turned. The mesh and crowd calls are the
// back-end's (NavBackend.h).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Value.h"
#include "engine/nav/NavBackend.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace yolka {
namespace {

const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

// Tuning that is not a number falls back to the defaults rather than reach the library.
float tidy(float x, float lo, float hi, float fallback) {
  return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
}

NavAgentParams paramsOf(const NavMeshAgent& a) {
  NavAgentParams p;
  p.radius = tidy(a.radius, 0.05f, kMaxAgentRadius, 0.5f);
  p.height = tidy(a.height, 0.1f, 100.0f, 2.0f);
  p.maxAcceleration = tidy(a.acceleration, 0.0f, 1000.0f, 8.0f);
  p.maxSpeed = tidy(a.speed, 0.0f, 1000.0f, 3.5f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.avoidance = std::clamp(a.avoidanceQuality, 0, 4);
  return p;
}

// Scene data with tuning that is not a number gets the defaults back, with a word.
void sanitize(NavMeshAgent& a) {
  bool fixed = false;
  // The defaults of NavMeshAgent.h.
  for (auto [field, fallback] : {std::pair{&a.speed, 3.5f},
                                 {&a.angularSpeed, 120.0f},
                                 {&a.acceleration, 8.0f},
                                 {&a.stoppingDistance, 0.0f},
                                 {&a.radius, 0.5f},
                                 {&a.height, 2.0f},
                                 {&a.baseOffset, 0.0f}})
    if (!std::isfinite(*field)) {
      *field = fallback;
      fixed = true;
    }
  if (fixed)
    logWarning("NavMeshAgent on " + a.gameObject().path() +
               ": tuning that was not a number went back to the defaults");
}

void writePose(NavMeshAgent& a, glm::vec3 meshPoint) {
  a.transform().setPosition(meshPoint + glm::vec3(0.0f, a.baseOffset, 0.0f));
}

// Turns towards the motion, no faster than angularSpeed.
void turnWithMotion(NavMeshAgent& a, float dt) {
  const glm::vec2 flat(a.velocity().x, a.velocity().z);
  if (!a.updateRotation || dt <= 0.0f || glm::length(flat) <= 0.1f) return;
  Transform& t = a.transform();
  const glm::vec3 e = t.eulerAngles();
  const float want = glm::degrees(std::atan2(flat.x, flat.y));
  float diff = std::fmod(want - e.y + 540.0f, 360.0f) - 180.0f;
  const float maxTurn = std::max(a.angularSpeed, 0.0f) * dt;
  diff = std::clamp(diff, -maxTurn, maxTurn);
  t.setEulerAngles({e.x, e.y + diff, e.z});
}

// ---------------------------------------------------------------- the kept mesh
//
// A file of its own: "YNAV", the format version, the key of the geometry and
// settings it was baked from, the length and hash of the mesh's bytes, then the
// bytes (the back-end's saveMesh), all little-endian.

NavWorld::CacheFileOf gCacheFileOf = nullptr;

constexpr char kMagic[4] = {'Y', 'N', 'A', 'V'};
constexpr uint32_t kFormat = 1;

// 64-bit, eight bytes a round: the same value on every build and platform for the same bytes.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
  }
  for (; n > 0; --n, ++p) h = (h ^ *p) * 0x100000001B3ull;
  return h;
}

uint64_t bakeKey(const NavGrid& g, const NavBakeSettings& st, const std::vector<glm::vec3>& verts,
                 const std::vector<uint32_t>& tris) {
  uint64_t h = 0xCBF29CE484222325ull ^ kFormat;
  const float numbers[] = {g.cs, g.ch, st.agentRadius, st.agentHeight, st.agentClimb, st.maxSlope};
  const int cells[] = {g.tileCells, g.walkableHeight, g.walkableClimb, g.walkableRadius};
  h = mix(h, numbers, sizeof numbers);
  h = mix(h, cells, sizeof cells);
  const uint64_t counts[] = {verts.size(), tris.size()};
  h = mix(h, counts, sizeof counts);
  h = mix(h, verts.data(), verts.size() * sizeof(glm::vec3));
  return mix(h, tris.data(), tris.size() * sizeof(uint32_t));
}

struct KeptHeader {
  char magic[4];
  uint32_t format;
  uint64_t key;
  uint64_t size;
  uint64_t hash;
};
static_assert(sizeof(KeptHeader) == 32);

// True with the mesh's bytes when the file holds a sound mesh of this key; else why not.
bool readKept(const std::filesystem::path& file, uint64_t key, std::vector<uint8_t>& out, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "is not there yet";
    return false;
  }
  KeptHeader h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, 4) != 0 ||
      h.format != kFormat) {
    why = "is not a navigation mesh of this version";
    return false;
  }
  if (h.key != key) {
    why = "was baked from other geometry";
    return false;
  }
  in.seekg(0, std::ios::end);
  const auto length = static_cast<uint64_t>(in.tellg());
  if (length != sizeof h + h.size) {
    why = "is damaged (its length is wrong)";
    return false;
  }
  in.seekg(sizeof h);
  out.resize(static_cast<size_t>(h.size));
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(h.size)) ||
      mix(0, out.data(), out.size()) != h.hash) {
    why = "is damaged (its contents do not match their hash)";
    return false;
  }
  return true;
}

// Written beside, then moved over the old one: a reader never sees half a file.
bool writeKept(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& mesh,
               std::string& why) {
  KeptHeader h{};
  std::memcpy(h.magic, kMagic, 4);
  h.format = kFormat;
  h.key = key;
  h.size = mesh.size();
  h.hash = mix(0, mesh.data(), mesh.size());
  std::filesystem::path temp = file;
  temp += ".part" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(&h), sizeof h) ||
        !out.write(reinterpret_cast<const char*>(mesh.data()), static_cast<std::streamsize>(mesh.size())) ||
        !out.flush()) {
      why = "could not be written";
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    why = "could not be written (" + ec.message() + ")";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

void NavWorld::Impl::clear() {
  for (NavMeshAgent*& a : byIndex) {
    if (a) a->crowdIndex_ = -1;
    a = nullptr;
  }
  clearMesh();
}

// Widening search: a destination off the mesh goes to the nearest point on it.
bool NavWorld::Impl::nearestWide(glm::vec3 p, uint32_t& ref, glm::vec3& out) const {
  for (float r : {2.0f, 8.0f, 32.0f, 128.0f}) {
    const float ext[3] = {r, std::max(4.0f, r), r};
    if (nearest(p, ext, ref, out)) return true;
  }
  return false;
}

NavWorld::NavWorld(Runtime& rt) : rt_(rt), impl_(std::make_unique<Impl>()) {
  rt_.addSystem(*this);
  // A new scene brings new ground: bake it as soon as it is built.
  sceneConnection_ = rt_.scenes().activeSceneChanged.connect([this](const Scene&, const Scene&) { bake(); });
}

NavWorld::~NavWorld() {
  rt_.scenes().activeSceneChanged.disconnect(sceneConnection_);
  rt_.removeSystem(*this);
  for (NavMeshAgent* a : impl_->agents) a->crowdIndex_ = -1;
}

void NavWorld::setCacheFiles(CacheFileOf where) {
  gCacheFileOf = where;
}

NavWorld& NavWorld::current() {
  return Runtime::current().module<NavWorld>();
}

bool NavWorld::hasMesh() const {
  return impl_->ready();
}

int NavWorld::tileCount() const {
  return impl_->ready() ? impl_->tiles() : 0;
}

int NavWorld::polygonCount() const {
  return impl_->ready() ? impl_->polys() : 0;
}

void NavWorld::ensureBaked() {
  if (impl_->dirty) bake();
}

void NavWorld::sceneUnloaded() {
  impl_->dirty = true;
}

// ---------------------------------------------------------------- baking

void NavWorld::bake() {
  Impl& w = *impl_;
  w.dirty = false;
  fromCache_ = false;
  w.clear();

  // Static, solid colliders: the ground and the buildings.
  w.verts.clear();
  w.tris.clear();
  if (auto* physics = rt_.service<PhysicsWorld>()) {
    std::vector<Collider*> cs;
    physics->colliders(cs);
    for (Collider* c : cs) {
      if (c->isTrigger || c->attachedRigidbody() || dynamic_cast<CharacterController*>(c)) continue;
      if (c->gameObject().getInParent<NavMeshAgent>()) continue;  // a walker's own body
      c->appendTriangles(w.verts, w.tris);
    }
  }
  if (w.tris.empty()) {
    if (!w.agents.empty() && !w.warnedEmpty)
      logWarning("navigation: no static colliders to bake a mesh from; agents stand still");
    w.warnedEmpty = true;
    return;
  }
  w.warnedEmpty = false;

  const NavBakeSettings& st = settings;
  NavGrid g;
  g.cs = std::max(st.cellSize, 0.05f);
  g.ch = std::max(st.cellHeight, 0.02f);
  g.tileCells = std::clamp(st.tileCells, 16, 1024);
  g.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / g.ch));
  g.walkableClimb = static_cast<int>(std::floor(st.agentClimb / g.ch));
  g.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / g.cs));
  const std::filesystem::path cacheFile =
      gCacheFileOf && w.canKeep() ? gCacheFileOf(rt_.scenes().active().name) : std::filesystem::path();
  if (cacheFile.empty()) {
    if (!w.bakeMesh(g, st)) w.clear();
    return;
  }
  const uint64_t key = bakeKey(g, st, w.verts, w.tris);
  std::string why;
  if (readKept(cacheFile, key, w.kept, why)) {
    if (w.loadMesh(w.kept.data(), w.kept.size())) {
      fromCache_ = true;
      return;
    }
    why = "the mesh in it could not be read";
  }
  if (!w.bakeMesh(g, st)) {
    w.clear();
    return;
  }
  // Kept for the next run; a folder we cannot write to only costs the next run a bake.
  std::string unsaved;
  if (w.saveMesh(w.kept) && !writeKept(cacheFile, key, w.kept, unsaved)) why += "; " + unsaved;
  if (!why.empty()) logInfo("navigation: " + cacheFile.string() + " " + why + "; baked afresh");
}

// ---------------------------------------------------------------- agents

void NavWorld::add(NavMeshAgent& a) {
  auto& v = impl_->agents;
  if (std::find(v.begin(), v.end(), &a) == v.end()) v.push_back(&a);
  a.destinationSent_ = false;
  a.stoppedSent_ = false;
}

void NavWorld::remove(NavMeshAgent& a) {
  Impl& w = *impl_;
  if (a.crowdIndex_ >= 0 && w.ready()) {
    w.removeAgent(a.crowdIndex_);
    w.byIndex[a.crowdIndex_] = nullptr;
  }
  a.crowdIndex_ = -1;
  a.velocity_ = glm::vec3(0.0f);
  std::erase(w.agents, &a);
}

// Puts an agent into the crowd at the mesh point nearest its object.
bool NavWorld::Impl::place(NavMeshAgent& a, glm::vec3 at) {
  if (!ready()) return false;
  sanitize(a);
  uint32_t ref;
  glm::vec3 p;
  if (!nearest(at - glm::vec3(0.0f, a.baseOffset, 0.0f), kPlaceExtents, ref, p)) {
    if (!a.warnedOffMesh_)
      logWarning("NavMeshAgent on " + a.gameObject().path() +
                 " is not close enough to the navigation mesh to be placed; it waits until it is");
    a.warnedOffMesh_ = true;
    return false;
  }
  const NavAgentParams params = paramsOf(a);
  const int idx = addAgent(p, params);
  if (idx < 0 || idx >= kMaxAgents) {
    if (!a.warnedOffMesh_)
      logWarning("NavMeshAgent on " + a.gameObject().path() + ": the crowd is full (" +
                 std::to_string(kMaxAgents) + " agents); it waits for a free place");
    a.warnedOffMesh_ = true;
    return false;
  }
  a.warnedOffMesh_ = false;
  // Polygon ids belong to one mesh: find the destination again on this one.
  a.checkedRef_ = 0;
  if (a.hasDestination_) {
    uint32_t r;
    glm::vec3 q;
    if (nearestWide(a.destination_, r, q)) {
      a.destinationRef_ = r;
      a.destination_ = q;
    } else {
      a.hasDestination_ = false;
    }
  }
  byIndex[idx] = &a;
  a.crowdIndex_ = idx;
  a.destinationSent_ = false;
  a.stoppedSent_ = false;
  rememberSent(a);
  if (a.updatePosition) writePose(a, p);
  a.lastPosition_ = a.transform().position();
  return true;
}

// The tuning the crowd was given, to notice when it changes.
void NavWorld::Impl::rememberSent(NavMeshAgent& a) {
  a.sentSpeed_ = a.speed;
  a.sentAcceleration_ = a.acceleration;
  a.sentRadius_ = a.radius;
  a.sentHeight_ = a.height;
  a.sentAvoidance_ = a.avoidanceQuality;
}

void NavWorld::Impl::unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  removeAgent(a.crowdIndex_);
  byIndex[a.crowdIndex_] = nullptr;
  a.crowdIndex_ = -1;
}

// Hands the crowd the agent's destination; a small change of a moving target
// keeps the path where the library can slide its end.
void NavWorld::Impl::sendTarget(NavMeshAgent& a) {
  a.destinationSent_ = true;
  NavAgentState ag;
  if (!agent(a.crowdIndex_, ag)) return;
  // Worked out again only when the destination moves onto another polygon.
  if (a.destinationRef_ != a.checkedRef_) {
    a.checkedRef_ = a.destinationRef_;
    a.goalRef_ = a.destinationRef_;
    uint32_t start = startPoly(a.crowdIndex_);
    glm::vec3 snapped;
    if (!start) nearest(ag.npos, kPlaceExtents, start, snapped);
    if (start) reachable(start, ag.npos, a.destinationRef_, a.destination_, a.goalRef_);
  }
  glm::vec3 goal = a.destination_;
  if (a.goalRef_ != a.destinationRef_) {
    glm::vec3 c;
    if (closest(a.goalRef_, a.destination_, c)) goal = inward(a.goalRef_, c, a.radius + 0.05f);
  }
  a.goal_ = goal;
  if (keepTarget(a.crowdIndex_, a.goalRef_, goal)) return;
  moveTarget(a.crowdIndex_, a.goalRef_, goal);
}

// A point on a polygon's edge, moved towards its middle: the crowd keeps agents
// off the mesh's edges, so one sent to an edge point never settles.
glm::vec3 NavWorld::Impl::inward(uint32_t ref, glm::vec3 p, float amount) const {
  glm::vec3 mid;
  if (!centre(ref, mid)) return p;
  glm::vec2 d(mid.x - p.x, mid.z - p.z);
  const float len = glm::length(d);
  if (len < 1e-4f) return p;
  d *= std::min(amount, len) / len;
  glm::vec3 onPoly;
  if (!closest(ref, glm::vec3(p.x + d.x, p.y, p.z + d.y), onPoly)) return p;
  return onPoly;
}

// Whether goal can be walked to from start; when not, reachRef becomes the
// polygon of the search's path that comes nearest it.
void NavWorld::Impl::reachable(uint32_t start, glm::vec3 from, uint32_t goalRef, glm::vec3 goal,
                               uint32_t& reachRef) {
  reachRef = goalRef;
  const int n = path(start, goalRef, from, goal, pathBuffer, kMaxPathPolys);
  if (n <= 0 || pathBuffer[n - 1] == goalRef) return;
  float best = INFINITY;
  for (int i = 0; i < n; ++i) {
    glm::vec3 p;
    if (!closest(pathBuffer[i], goal, p)) continue;
    const glm::vec3 d = p - goal;
    const float dd = glm::dot(d, d);
    if (dd < best) {
      best = dd;
      reachRef = pathBuffer[i];
    }
  }
}

bool NavWorld::requestDestination(NavMeshAgent& a, glm::vec3 target, glm::vec3& snapped) {
  ensureBaked();
  Impl& w = *impl_;
  sanitize(a);
  uint32_t ref;
  if (!w.nearestWide(target, ref, snapped)) {
    logWarning("NavMeshAgent on " + a.gameObject().path() + ": no navigation mesh near the destination " +
               Value::vector(glm::vec4(target, 0.0f), 3).format() + "; it keeps its old one");
    return false;
  }
  // Off the mesh: the nearest point lies on its edge; aim a little inside it.
  if (glm::length(glm::vec2(target.x - snapped.x, target.z - snapped.z)) > 0.01f)
    snapped = w.inward(ref, snapped, a.radius + 0.05f);
  const bool same = a.hasDestination_ && a.destinationSent_ && glm::length(snapped - a.destination_) < 1e-4f;
  a.destination_ = snapped;
  a.destinationRef_ = ref;
  a.hasDestination_ = true;
  if (same) return true;
  a.destinationSent_ = false;
  if (a.crowdIndex_ < 0 && a.isActiveAndEnabled()) w.place(a, a.transform().position());
  if (a.crowdIndex_ >= 0 && !a.isStopped) w.sendTarget(a);
  return true;
}

bool NavWorld::warp(NavMeshAgent& a, glm::vec3 position) {
  ensureBaked();
  Impl& w = *impl_;
  if (!w.ready()) return false;
  uint32_t ref;
  glm::vec3 p;
  if (!w.nearest(position - glm::vec3(0.0f, a.baseOffset, 0.0f), kPlaceExtents, ref, p)) return false;
  // The crowd owns positions: a teleport is a fresh agent.
  w.unplace(a);
  writePose(a, p);
  if (!a.isActiveAndEnabled()) return true;
  return w.place(a, a.transform().position());
}

void NavWorld::resetPath(NavMeshAgent& a) {
  Impl& w = *impl_;
  a.hasDestination_ = false;
  a.destinationSent_ = false;
  if (a.crowdIndex_ < 0 || !w.ready()) return;
  w.halt(a.crowdIndex_);
}

bool NavWorld::hasPath(const NavMeshAgent& a) const {
  NavAgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->ready() || !impl_->agent(a.crowdIndex_, ag)) return false;
  return ag.targetValid && a.hasDestination_;
}

float NavWorld::remainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0.0f;
  const glm::vec3 here = a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
  NavAgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->ready() || !impl_->agent(a.crowdIndex_, ag))
    return glm::length(a.destination_ - here);
  const glm::vec3 goal = a.destinationSent_ ? a.goal_ : a.destination_;
  glm::vec3 from = ag.npos;
  if (!ag.targetValid || ag.ncorners == 0) return glm::length(goal - from);
  float d = 0.0f;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += glm::length(ag.corners[i] - from);
    from = ag.corners[i];
  }
  if (!ag.lastCornerIsEnd) d += glm::length(goal - from);
  return d;
}

glm::vec3 NavWorld::desiredVelocity(const NavMeshAgent& a) const {
  NavAgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->ready() || !impl_->agent(a.crowdIndex_, ag)) return glm::vec3(0.0f);
  return ag.dvel;
}

bool NavWorld::nearestPoint(glm::vec3 p, glm::vec3& out, float searchRadius) {
  ensureBaked();
  uint32_t ref;
  const float r = std::max(searchRadius, 0.01f);
  const float ext[3] = {r, std::max(r, 4.0f), r};
  return impl_->nearest(p, ext, ref, out);
}

bool NavWorld::findPath(glm::vec3 a, glm::vec3 b, std::vector<glm::vec3>& corners) {
  ensureBaked();
  Impl& w = *impl_;
  uint32_t ra, rb;
  glm::vec3 pa, pb;
  if (!w.nearest(a, kPlaceExtents, ra, pa) || !w.nearestWide(b, rb, pb)) return false;
  const int n = w.path(ra, rb, pa, pb, w.pathBuffer, kMaxPathPolys);
  if (n <= 0) return false;
  // A partial path ends at the reachable point nearest the goal.
  glm::vec3 end = pb;
  if (w.pathBuffer[n - 1] != rb) w.closest(w.pathBuffer[n - 1], pb, end);
  corners.resize(kMaxPathPolys);
  const int ns = std::max(0, w.straight(pa, end, w.pathBuffer, n, corners.data(), kMaxPathPolys));
  corners.resize(static_cast<size_t>(ns));
  return ns > 0;
}

// ---------------------------------------------------------------- the frame

void NavWorld::afterUpdate() {
  Impl& w = *impl_;
  if (w.agents.empty()) return;
  ensureBaked();
  if (!w.ready()) return;
  const float dt = rt_.time().deltaTime;

  for (size_t k = 0; k < w.agents.size(); ++k) {
    NavMeshAgent& a = *w.agents[k];
    sanitize(a);
    if (a.crowdIndex_ < 0 && !w.place(a, a.transform().position())) continue;
    NavAgentState ag;
    // Moved by hand since we last placed it, or lost its footing: put it back where it now is.
    if (!w.agent(a.crowdIndex_, ag) || !ag.active || ag.invalid ||
        glm::length(a.transform().position() - a.lastPosition_) > 1e-3f) {
      const glm::vec3 at = a.transform().position();
      w.unplace(a);
      if (!w.place(a, at) || !w.agent(a.crowdIndex_, ag)) continue;
    }
    if (a.speed != a.sentSpeed_ || a.acceleration != a.sentAcceleration_ || a.radius != a.sentRadius_ ||
        a.height != a.sentHeight_ || a.avoidanceQuality != a.sentAvoidance_) {
      w.updateAgent(a.crowdIndex_, paramsOf(a));
      Impl::rememberSent(a);
    }
    if (a.isStopped) {
      if (!a.stoppedSent_) {
        w.halt(a.crowdIndex_);
        a.stoppedSent_ = true;
        a.destinationSent_ = false;
      }
      continue;
    }
    a.stoppedSent_ = false;
    if (a.hasDestination_ && !a.destinationSent_) {
      w.sendTarget(a);
      w.agent(a.crowdIndex_, ag);
    }
    // Close enough: brake so as to stand stoppingDistance short, keeping the destination.
    const float braking = glm::dot(ag.vel, ag.vel) / (2.0f * std::max(a.acceleration, 0.1f));
    if (a.hasDestination_ && a.stoppingDistance > 0.0f && ag.targetValid &&
        remainingDistance(a) <= a.stoppingDistance + braking)
      w.halt(a.crowdIndex_);
  }

  if (dt > 0.0f) w.step(dt);

  for (NavMeshAgent* ap : w.agents) {
    NavMeshAgent& a = *ap;
    NavAgentState ag;
    if (a.crowdIndex_ < 0 || !w.agent(a.crowdIndex_, ag)) continue;
    a.velocity_ = ag.vel;
    if (a.updatePosition) writePose(a, ag.npos);
    a.lastPosition_ = a.transform().position();
    turnWithMotion(a, dt);
  }
}

}  // namespace yolka
