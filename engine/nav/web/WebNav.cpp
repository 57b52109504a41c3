// The navigation module of the web build: the same baking, placing and crowd
// steering as the native one, with Recast / Detour / DetourCrowd running as the
// page's second wasm module (web/nav.mjs), reached through the calls below.
// Numbers cross as plain arrays; polygon references are Detour's 32-bit refs.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Value.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// clang-format off
EM_JS(int, yolka_nav_ready, (), { return (Module.yolkaNav ? 1 : 0); });
// Returns an error text (malloc'ed, freed by the caller), or 0 on success.
EM_JS(char*, yolka_nav_bake, (const float* verts, int nverts, const unsigned* tris, int ntris, const float* settings, int nsettings), {
  const s = Array.from(HEAPF32.subarray(settings >> 2, (settings >> 2) + nsettings));
  const error = Module.yolkaNav.bake(HEAPF32.slice(verts >> 2, (verts >> 2) + nverts * 3),
                                     HEAPU32.slice(tris >> 2, (tris >> 2) + ntris * 3), s);
  return error ? stringToNewUTF8(error) : 0;
});
EM_JS(void, yolka_nav_clear, (), { if (Module.yolkaNav) Module.yolkaNav.clear(); });
EM_JS(int, yolka_nav_tiles, (), { return Module.yolkaNav ? Module.yolkaNav.tiles() : 0; });
EM_JS(int, yolka_nav_polys, (), { return Module.yolkaNav ? Module.yolkaNav.polys() : 0; });
EM_JS(unsigned, yolka_nav_nearest, (const float* p, const float* ext, float* out), {
  const r = Module.yolkaNav.nearest(Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)),
                                    Array.from(HEAPF32.subarray(ext >> 2, (ext >> 2) + 3)));
  if (!r) return 0;
  HEAPF32.set(r.p, out >> 2);
  return r.ref;
});
EM_JS(int, yolka_nav_closest, (unsigned ref, const float* p, float* out), {
  const r = Module.yolkaNav.closest(ref >>> 0, Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)));
  if (!r) return 0;
  HEAPF32.set(r, out >> 2);
  return 1;
});
EM_JS(int, yolka_nav_centre, (unsigned ref, float* out), {
  const r = Module.yolkaNav.centre(ref >>> 0);
  if (!r) return 0;
  HEAPF32.set(r, out >> 2);
  return 1;
});
EM_JS(int, yolka_nav_path, (unsigned start, unsigned end, const float* a, const float* b, unsigned* out, int max), {
  const r = Module.yolkaNav.path(start >>> 0, end >>> 0, Array.from(HEAPF32.subarray(a >> 2, (a >> 2) + 3)),
                                 Array.from(HEAPF32.subarray(b >> 2, (b >> 2) + 3)), max);
  if (!r) return -1;
  const n = Math.min(r.length, max);
  for (let i = 0; i < n; ++i) HEAPU32[(out >> 2) + i] = r[i];
  return n;
});
EM_JS(int, yolka_nav_straight, (const float* a, const float* b, const unsigned* path, int n, float* out, int max), {
  const r = Module.yolkaNav.straight(Array.from(HEAPF32.subarray(a >> 2, (a >> 2) + 3)),
                                     Array.from(HEAPF32.subarray(b >> 2, (b >> 2) + 3)),
                                     Array.from(HEAPU32.subarray(path >> 2, (path >> 2) + n)), max);
  const count = Math.min(r.length / 3, max);
  HEAPF32.set(r.slice(0, count * 3), out >> 2);
  return count;
});
EM_JS(int, yolka_nav_add, (const float* p, const float* params), {
  return Module.yolkaNav.add(Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)),
                             Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(void, yolka_nav_remove, (int i), { Module.yolkaNav.remove(i); });
EM_JS(void, yolka_nav_update, (int i, const float* params), {
  Module.yolkaNav.update(i, Array.from(HEAPF32.subarray(params >> 2, (params >> 2) + 8)));
});
EM_JS(int, yolka_nav_move_target, (int i, unsigned ref, const float* p), {
  return Module.yolkaNav.moveTarget(i, ref >>> 0, Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3))) ? 1 : 0;
});
EM_JS(void, yolka_nav_reset_target, (int i), { Module.yolkaNav.resetTarget(i); });
EM_JS(void, yolka_nav_move_velocity, (int i, float x, float y, float z), { Module.yolkaNav.moveVelocity(i, [x, y, z]); });
EM_JS(void, yolka_nav_step, (float dt), { Module.yolkaNav.step(dt); });
EM_JS(int, yolka_nav_agent, (int i, float* out), {
  const r = Module.yolkaNav.agent(i);
  if (!r) return 0;
  HEAPF32.set(r, out >> 2);
  HEAPU32[(out >> 2) + 15] = r[15];  // a polygon reference, exact
  return 1;
});
// clang-format on

}  // namespace

namespace yolka {
namespace {

constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};
// Detour's values, which the other module reports.
constexpr int kStateInvalid = 0;
constexpr int kTargetValid = 4;
constexpr int kStraightPathEnd = 0x02;
constexpr float kUpdateFlags =
    1 | 2 | 4 | 8 | 16;  // anticipate turns, both optimisations, avoidance, separation

struct V3 {
  float v[3];
  explicit V3(glm::vec3 p) : v{p.x, p.y, p.z} {}
};
glm::vec3 gl(const float* p) {
  return {p[0], p[1], p[2]};
}

// One agent as the crowd has it.
struct AgentState {
  float f[30] = {};
  glm::vec3 npos() const { return gl(f); }
  glm::vec3 vel() const { return gl(f + 3); }
  glm::vec3 dvel() const { return gl(f + 6); }
  glm::vec3 targetPos() const { return gl(f + 9); }
  bool active() const { return f[12] != 0.0f; }
  int state() const { return static_cast<int>(f[13]); }
  int targetState() const { return static_cast<int>(f[14]); }
  uint32_t targetRef() const {
    uint32_t r;
    std::memcpy(&r, &f[15], sizeof r);
    return r;
  }
  int ncorners() const { return std::min(static_cast<int>(f[16]), 4); }
  int lastCornerFlags() const { return static_cast<int>(f[17]); }
  glm::vec3 corner(int i) const { return gl(f + 18 + i * 3); }
};

}  // namespace

struct NavWorld::Impl {
  bool mesh = false;
  bool dirty = true;
  bool warnedEmpty = false;
  bool warnedMissing = false;
  int tiles = 0, polys = 0;
  std::vector<NavMeshAgent*> agents;
  NavMeshAgent* byIndex[kMaxAgents] = {};
  std::vector<glm::vec3> verts;
  std::vector<uint32_t> tris;
  uint32_t pathBuffer[kMaxPathPolys];

  ~Impl() { clear(); }

  void clear() {
    for (NavMeshAgent*& a : byIndex) {
      if (a) a->crowdIndex_ = -1;
      a = nullptr;
    }
    if (mesh) yolka_nav_clear();
    mesh = false;
    tiles = polys = 0;
  }

  bool agent(int idx, AgentState& s) const { return mesh && idx >= 0 && yolka_nav_agent(idx, s.f); }

  bool nearest(glm::vec3 p, const float* ext, uint32_t& ref, glm::vec3& out) const {
    ref = 0;
    if (!mesh) return false;
    V3 c(p);
    float pt[3];
    ref = yolka_nav_nearest(c.v, ext, pt);
    if (ref == 0) return false;
    out = gl(pt);
    return true;
  }
  bool nearestWide(glm::vec3 p, uint32_t& ref, glm::vec3& out) const {
    for (float r : {2.0f, 8.0f, 32.0f, 128.0f}) {
      const float ext[3] = {r, std::max(4.0f, r), r};
      if (nearest(p, ext, ref, out)) return true;
    }
    return false;
  }
  bool closest(uint32_t ref, glm::vec3 p, glm::vec3& out) const {
    V3 c(p);
    float q[3];
    if (!mesh || !yolka_nav_closest(ref, c.v, q)) return false;
    out = gl(q);
    return true;
  }

  bool place(NavMeshAgent& a, glm::vec3 at);
  void unplace(NavMeshAgent& a);
  void sendTarget(NavMeshAgent& a);
  glm::vec3 inward(uint32_t ref, glm::vec3 p, float amount) const;
  void reachable(uint32_t start, glm::vec3 from, uint32_t goalRef, glm::vec3 goal, uint32_t& reachRef);

  static float tidy(float x, float lo, float hi, float fallback) {
    return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
  }
  // [radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange,
  //  separationWeight, updateFlags]
  void paramsOf(const NavMeshAgent& a, float* p) const {
    p[0] = tidy(a.radius, 0.05f, kMaxAgentRadius, 0.5f);
    p[1] = tidy(a.height, 0.1f, 100.0f, 2.0f);
    p[2] = tidy(a.acceleration, 0.0f, 1000.0f, 8.0f);
    p[3] = tidy(a.speed, 0.0f, 1000.0f, 3.5f);
    p[4] = p[0] * 12.0f;
    p[5] = p[0] * 30.0f;
    p[6] = 2.0f;
    p[7] = kUpdateFlags;
  }
};

NavWorld::NavWorld(Runtime& rt) : rt_(rt), impl_(std::make_unique<Impl>()) {
  rt_.addSystem(*this);
  sceneConnection_ = rt_.scenes().activeSceneChanged.connect([this](const Scene&, const Scene&) { bake(); });
}

NavWorld::~NavWorld() {
  rt_.scenes().activeSceneChanged.disconnect(sceneConnection_);
  rt_.removeSystem(*this);
  for (NavMeshAgent* a : impl_->agents) a->crowdIndex_ = -1;
}

NavWorld& NavWorld::current() {
  return Runtime::current().module<NavWorld>();
}

bool NavWorld::hasMesh() const {
  return impl_->mesh;
}
int NavWorld::tileCount() const {
  return impl_->tiles;
}
int NavWorld::polygonCount() const {
  return impl_->polys;
}

void NavWorld::ensureBaked() {
  if (impl_->dirty) bake();
}

void NavWorld::bake() {
  Impl& w = *impl_;
  w.dirty = false;
  w.clear();
  if (!yolka_nav_ready()) {
    if (!w.warnedMissing)
      logError("navigation: the Recast / Detour module is not loaded in this page; agents stand still");
    w.warnedMissing = true;
    return;
  }
  w.verts.clear();
  w.tris.clear();
  if (auto* physics = rt_.service<PhysicsWorld>()) {
    std::vector<Collider*> cs;
    physics->colliders(cs);
    for (Collider* c : cs) {
      if (c->isTrigger || c->attachedRigidbody() || dynamic_cast<CharacterController*>(c)) continue;
      if (c->gameObject().getInParent<NavMeshAgent>()) continue;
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
  const float cs = std::max(st.cellSize, 0.05f), ch = std::max(st.cellHeight, 0.02f);
  const float s[] = {cs,
                     ch,
                     st.maxSlope,
                     std::ceil(st.agentHeight / ch),
                     std::floor(st.agentClimb / ch),
                     std::ceil(st.agentRadius / cs),
                     static_cast<float>(std::clamp(st.tileCells, 16, 1024)),
                     st.agentHeight,
                     st.agentRadius,
                     st.agentClimb,
                     static_cast<float>(kMaxAgents),
                     kMaxAgentRadius,
                     static_cast<float>(kMaxQueryNodes)};
  static_assert(sizeof(glm::vec3) == sizeof(float) * 3);
  char* error = yolka_nav_bake(&w.verts[0].x, static_cast<int>(w.verts.size()), w.tris.data(),
                               static_cast<int>(w.tris.size() / 3), s, static_cast<int>(std::size(s)));
  if (error) {
    logError(std::string("navigation: ") + error);
    std::free(error);
    return;
  }
  w.mesh = true;
  w.tiles = yolka_nav_tiles();
  w.polys = yolka_nav_polys();
}

namespace {

void sanitize(NavMeshAgent& a) {
  bool fixed = false;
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

}  // namespace

void NavWorld::add(NavMeshAgent& a) {
  auto& v = impl_->agents;
  if (std::find(v.begin(), v.end(), &a) == v.end()) v.push_back(&a);
  a.destinationSent_ = false;
  a.stoppedSent_ = false;
}

void NavWorld::remove(NavMeshAgent& a) {
  Impl& w = *impl_;
  if (a.crowdIndex_ >= 0 && w.mesh) {
    yolka_nav_remove(a.crowdIndex_);
    w.byIndex[a.crowdIndex_] = nullptr;
  }
  a.crowdIndex_ = -1;
  a.velocity_ = glm::vec3(0.0f);
  std::erase(w.agents, &a);
}

bool NavWorld::Impl::place(NavMeshAgent& a, glm::vec3 at) {
  Impl& w = *this;
  if (!w.mesh) return false;
  sanitize(a);
  uint32_t ref;
  glm::vec3 p;
  if (!w.nearest(at - glm::vec3(0.0f, a.baseOffset, 0.0f), kPlaceExtents, ref, p)) {
    if (!a.warnedOffMesh_)
      logWarning("NavMeshAgent on " + a.gameObject().path() +
                 " is not close enough to the navigation mesh to be placed; it waits until it is");
    a.warnedOffMesh_ = true;
    return false;
  }
  float params[8];
  w.paramsOf(a, params);
  const int idx = yolka_nav_add(V3(p).v, params);
  if (idx < 0 || idx >= kMaxAgents) {
    if (!a.warnedOffMesh_)
      logWarning("NavMeshAgent on " + a.gameObject().path() + ": the crowd is full (" +
                 std::to_string(kMaxAgents) + " agents); it waits for a free place");
    a.warnedOffMesh_ = true;
    return false;
  }
  a.warnedOffMesh_ = false;
  a.checkedRef_ = 0;
  if (a.hasDestination_) {
    uint32_t r;
    glm::vec3 q;
    if (w.nearestWide(a.destination_, r, q)) {
      a.destinationRef_ = r;
      a.destination_ = q;
    } else {
      a.hasDestination_ = false;
    }
  }
  w.byIndex[idx] = &a;
  a.crowdIndex_ = idx;
  a.destinationSent_ = false;
  a.stoppedSent_ = false;
  a.sentSpeed_ = params[3];
  a.sentAcceleration_ = params[2];
  a.sentRadius_ = params[0];
  a.sentHeight_ = params[1];
  if (a.updatePosition) writePose(a, p);
  a.lastPosition_ = a.transform().position();
  return true;
}

void NavWorld::Impl::unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  yolka_nav_remove(a.crowdIndex_);
  byIndex[a.crowdIndex_] = nullptr;
  a.crowdIndex_ = -1;
}

// The port's path corridor has no first polygon and no target sliding: the
// start is the polygon under the agent, and a moved target is a new request.
void NavWorld::Impl::sendTarget(NavMeshAgent& a) {
  Impl& w = *this;
  a.destinationSent_ = true;
  AgentState ag;
  if (!w.agent(a.crowdIndex_, ag)) return;
  if (a.destinationRef_ != a.checkedRef_) {
    a.checkedRef_ = a.destinationRef_;
    a.goalRef_ = a.destinationRef_;
    uint32_t start = 0;
    glm::vec3 snapped;
    w.nearest(ag.npos(), kPlaceExtents, start, snapped);
    if (start) w.reachable(start, ag.npos(), a.destinationRef_, a.destination_, a.goalRef_);
  }
  glm::vec3 goal = a.destination_;
  if (a.goalRef_ != a.destinationRef_) {
    glm::vec3 c;
    if (w.closest(a.goalRef_, a.destination_, c)) goal = w.inward(a.goalRef_, c, a.radius + 0.05f);
  }
  a.goal_ = goal;
  if (ag.targetState() == kTargetValid && ag.targetRef() == a.goalRef_ &&
      glm::length(ag.targetPos() - goal) < 1e-4f)
    return;
  yolka_nav_move_target(a.crowdIndex_, a.goalRef_, V3(goal).v);
}

glm::vec3 NavWorld::Impl::inward(uint32_t ref, glm::vec3 p, float amount) const {
  float m[3];
  if (!mesh || !yolka_nav_centre(ref, m)) return p;
  const glm::vec3 mid = gl(m);
  glm::vec2 d(mid.x - p.x, mid.z - p.z);
  const float len = glm::length(d);
  if (len < 1e-4f) return p;
  d *= std::min(amount, len) / len;
  glm::vec3 onPoly;
  if (!closest(ref, glm::vec3(p.x + d.x, p.y, p.z + d.y), onPoly)) return p;
  return onPoly;
}

void NavWorld::Impl::reachable(uint32_t start, glm::vec3 from, uint32_t goalRef, glm::vec3 goal,
                               uint32_t& reachRef) {
  reachRef = goalRef;
  const int n = yolka_nav_path(start, goalRef, V3(from).v, V3(goal).v, pathBuffer, kMaxPathPolys);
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
  if (!w.mesh) return false;
  uint32_t ref;
  glm::vec3 p;
  if (!w.nearest(position - glm::vec3(0.0f, a.baseOffset, 0.0f), kPlaceExtents, ref, p)) return false;
  w.unplace(a);
  writePose(a, p);
  if (!a.isActiveAndEnabled()) return true;
  return w.place(a, a.transform().position());
}

void NavWorld::resetPath(NavMeshAgent& a) {
  Impl& w = *impl_;
  a.hasDestination_ = false;
  a.destinationSent_ = false;
  if (a.crowdIndex_ < 0 || !w.mesh) return;
  yolka_nav_reset_target(a.crowdIndex_);
  yolka_nav_move_velocity(a.crowdIndex_, 0, 0, 0);
}

bool NavWorld::hasPath(const NavMeshAgent& a) const {
  AgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->agent(a.crowdIndex_, ag)) return false;
  return ag.targetState() == kTargetValid && a.hasDestination_;
}

float NavWorld::remainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0.0f;
  const glm::vec3 here = a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
  AgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->agent(a.crowdIndex_, ag)) return glm::length(a.destination_ - here);
  const glm::vec3 goal = a.destinationSent_ ? a.goal_ : a.destination_;
  glm::vec3 from = ag.npos();
  if (ag.targetState() != kTargetValid || ag.ncorners() == 0) return glm::length(goal - from);
  float d = 0.0f;
  for (int i = 0; i < ag.ncorners(); ++i) {
    const glm::vec3 c = ag.corner(i);
    d += glm::length(c - from);
    from = c;
  }
  if (!(ag.lastCornerFlags() & kStraightPathEnd)) d += glm::length(goal - from);
  return d;
}

glm::vec3 NavWorld::desiredVelocity(const NavMeshAgent& a) const {
  AgentState ag;
  if (a.crowdIndex_ < 0 || !impl_->agent(a.crowdIndex_, ag)) return glm::vec3(0.0f);
  return ag.dvel();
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
  const int n = yolka_nav_path(ra, rb, V3(pa).v, V3(pb).v, w.pathBuffer, kMaxPathPolys);
  if (n <= 0) return false;
  glm::vec3 end = pb;
  if (w.pathBuffer[n - 1] != rb) w.closest(w.pathBuffer[n - 1], pb, end);
  std::vector<float> straight(kMaxPathPolys * 3);
  const int ns = yolka_nav_straight(V3(pa).v, V3(end).v, w.pathBuffer, n, straight.data(), kMaxPathPolys);
  corners.clear();
  for (int i = 0; i < ns; ++i) corners.push_back(gl(&straight[i * 3]));
  return ns > 0;
}

void NavWorld::afterUpdate() {
  Impl& w = *impl_;
  if (w.agents.empty()) return;
  ensureBaked();
  if (!w.mesh) return;
  const float dt = rt_.time().deltaTime;

  for (size_t k = 0; k < w.agents.size(); ++k) {
    NavMeshAgent& a = *w.agents[k];
    sanitize(a);
    if (a.crowdIndex_ < 0 && !w.place(a, a.transform().position())) continue;
    AgentState ag;
    if (!w.agent(a.crowdIndex_, ag) || !ag.active() || ag.state() == kStateInvalid ||
        glm::length(a.transform().position() - a.lastPosition_) > 1e-3f) {
      const glm::vec3 at = a.transform().position();
      w.unplace(a);
      if (!w.place(a, at) || !w.agent(a.crowdIndex_, ag)) continue;
    }
    if (a.speed != a.sentSpeed_ || a.acceleration != a.sentAcceleration_ || a.radius != a.sentRadius_ ||
        a.height != a.sentHeight_) {
      float params[8];
      w.paramsOf(a, params);
      yolka_nav_update(a.crowdIndex_, params);
      a.sentSpeed_ = a.speed;
      a.sentAcceleration_ = a.acceleration;
      a.sentRadius_ = a.radius;
      a.sentHeight_ = a.height;
    }
    if (a.isStopped) {
      if (!a.stoppedSent_) {
        yolka_nav_reset_target(a.crowdIndex_);
        yolka_nav_move_velocity(a.crowdIndex_, 0, 0, 0);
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
    const glm::vec3 vel = ag.vel();
    const float braking = glm::dot(vel, vel) / (2.0f * std::max(a.acceleration, 0.1f));
    if (a.hasDestination_ && a.stoppingDistance > 0.0f && ag.targetState() == kTargetValid &&
        remainingDistance(a) <= a.stoppingDistance + braking) {
      yolka_nav_reset_target(a.crowdIndex_);
      yolka_nav_move_velocity(a.crowdIndex_, 0, 0, 0);
    }
  }

  if (dt > 0.0f) yolka_nav_step(dt);

  for (NavMeshAgent* ap : w.agents) {
    NavMeshAgent& a = *ap;
    AgentState ag;
    if (a.crowdIndex_ < 0 || !w.agent(a.crowdIndex_, ag)) continue;
    a.velocity_ = ag.vel();
    if (a.updatePosition) writePose(a, ag.npos());
    a.lastPosition_ = a.transform().position();
    const glm::vec2 flat(a.velocity_.x, a.velocity_.z);
    if (a.updateRotation && dt > 0.0f && glm::length(flat) > 0.1f) {
      Transform& t = a.transform();
      const glm::vec3 e = t.eulerAngles();
      const float want = glm::degrees(std::atan2(flat.x, flat.y));
      float diff = std::fmod(want - e.y + 540.0f, 360.0f) - 180.0f;
      const float maxTurn = std::max(a.angularSpeed, 0.0f) * dt;
      diff = std::clamp(diff, -maxTurn, maxTurn);
      t.setEulerAngles({e.x, e.y + diff, e.z});
    }
  }
}

void NavWorld::sceneUnloaded() {
  impl_->dirty = true;
}

}  // namespace yolka
