// The navigation back-end of the web build: Recast / Detour / DetourCrowd run
// as the page's second wasm module (web/nav.mjs), reached through the calls
// below. Numbers cross as plain arrays; polygon references are Detour's 32-bit refs.

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavBackend.h"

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
// Pointers arrive as byte addresses; shifting by 2 turns them into indices of 4-byte elements. The
// inputs are copied into arrays because the other module has its own memory. out is written only
// when something was found.
EM_JS(unsigned, yolka_nav_nearest, (const float* p, const float* ext, float* out), {
  const r = Module.yolkaNav.nearest(Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)),
                                    Array.from(HEAPF32.subarray(ext >> 2, (ext >> 2) + 3)));
  if (!r) return 0;
  HEAPF32.set(r.p, out >> 2);
  return r.ref;
});
// A 32-bit value reaches JavaScript signed; >>> 0 restores the unsigned reference, so -2147483647
// becomes 2147483649 again.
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
// Gives -1 for no path, as the Detour back-end does, and never writes more than max references.
EM_JS(int, yolka_nav_path, (unsigned start, unsigned end, const float* a, const float* b, unsigned* out, int max), {
  const r = Module.yolkaNav.path(start >>> 0, end >>> 0, Array.from(HEAPF32.subarray(a >> 2, (a >> 2) + 3)),
                                 Array.from(HEAPF32.subarray(b >> 2, (b >> 2) + 3)), max);
  if (!r) return -1;
  const n = Math.min(r.length, max);
  for (let i = 0; i < n; ++i) HEAPU32[(out >> 2) + i] = r[i];
  return n;
});
// r is a flat list of coordinates, three a corner. With 15 numbers and max 4, count is 4 and the
// slice keeps 12, so out isn't overrun.
EM_JS(int, yolka_nav_straight, (const float* a, const float* b, const unsigned* path, int n, float* out, int max), {
  const r = Module.yolkaNav.straight(Array.from(HEAPF32.subarray(a >> 2, (a >> 2) + 3)),
                                     Array.from(HEAPF32.subarray(b >> 2, (b >> 2) + 3)),
                                     Array.from(HEAPU32.subarray(path >> 2, (path >> 2) + n)), max);
  const count = Math.min(r.length / 3, max);
  HEAPF32.set(r.slice(0, count * 3), out >> 2);
  return count;
});
// The 8 is the length of the array that flatten() fills; the two must change together.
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
// r holds 18 fixed values and up to four corners, at most 30 floats, and out must have room for
// them. Storing r as floats would round a large reference, since a float is exact only up to 2^24:
// 16777217 would become 16777216. Element 15 is therefore written again as an integer.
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

// Detour's values, which the other module reports.
constexpr int kStateInvalid = 0;
constexpr int kTargetValid = 4;
constexpr int kStraightPathEnd = 0x02;
// The flags add up to 31, which a float holds exactly.
constexpr float kUpdateFlags =
    1 | 2 | 4 | 8 | 16;  // anticipate turns, both optimisations, avoidance, separation

struct V3 {
  float v[3];
  explicit V3(glm::vec3 p) : v{p.x, p.y, p.z} {}
};
glm::vec3 gl(const float* p) {
  return {p[0], p[1], p[2]};
}

// [radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange,
//  separationWeight, updateFlags]
void flatten(const NavAgentParams& a, float* p) {
  // The order is the contract with the other module, which receives bare numbers.
  p[0] = a.radius;
  p[1] = a.height;
  p[2] = a.maxAcceleration;
  p[3] = a.maxSpeed;
  p[4] = a.collisionQueryRange;
  p[5] = a.pathOptimizationRange;
  p[6] = a.separationWeight;
  p[7] = kUpdateFlags;
}

}  // namespace

// What the C++ side remembers of the page's module. mesh guards the calls that need a bake, and
// the counts are fetched once after it, so tiles() and polys() don't cross over each time.
struct NavWorld::Impl::Library {
  bool mesh = false;
  bool warnedMissing = false;
  int tiles = 0, polys = 0;
};

NavWorld::Impl::Impl() : lib(std::make_unique<Library>()) {}

NavWorld::Impl::~Impl() {
  clear();
}

void NavWorld::Impl::clearMesh() {
  // Called only when a bake has succeeded. warnedMissing is deliberately left out of the reset
  // below, so the missing module is reported once per Impl and not at every bake.
  if (lib->mesh) yolka_nav_clear();
  lib->mesh = false;
  lib->tiles = lib->polys = 0;
}

bool NavWorld::Impl::ready() const {
  return lib->mesh;
}
int NavWorld::Impl::tiles() const {
  return lib->tiles;
}
int NavWorld::Impl::polys() const {
  return lib->polys;
}

bool NavWorld::Impl::bakeMesh(const NavGrid& g, const NavBakeSettings& st) {
  // Tested before any other call, because the bake call itself assumes that the module exists.
  if (!yolka_nav_ready()) {
    if (!lib->warnedMissing)
      logError("navigation: the Recast / Detour module is not loaded in this page; agents stand still");
    lib->warnedMissing = true;
    return false;
  }
  // Thirteen numbers read by position, so the order must match the module's. Height, climb and
  // radius appear twice: first in cells for voxels, then in metres for the finished mesh, there in
  // the order height, radius, climb.
  const float s[] = {g.cs,
                     g.ch,
                     st.maxSlope,
                     static_cast<float>(g.walkableHeight),
                     static_cast<float>(g.walkableClimb),
                     static_cast<float>(g.walkableRadius),
                     static_cast<float>(g.tileCells),
                     st.agentHeight,
                     st.agentRadius,
                     st.agentClimb,
                     static_cast<float>(kMaxAgents),
                     kMaxAgentRadius,
                     static_cast<float>(kMaxQueryNodes)};
  static_assert(sizeof(glm::vec3) == sizeof(float) * 3);
  // Takes the address of the first vertex, so verts must not be empty. The call copies both
  // arrays, so they may change afterwards.
  char* error = yolka_nav_bake(&verts[0].x, static_cast<int>(verts.size()), tris.data(),
                               static_cast<int>(tris.size() / 3), s, static_cast<int>(std::size(s)));
  if (error) {
    logError(std::string("navigation: ") + error);
    // The text was allocated with malloc on the JavaScript side. lib->mesh is not set on this
    // path, so ready() doesn't turn true.
    std::free(error);
    return false;
  }
  lib->mesh = true;
  lib->tiles = yolka_nav_tiles();
  lib->polys = yolka_nav_polys();
  return true;
}

// The page's module keeps no baked mesh yet: every scene is baked as it loads.
bool NavWorld::Impl::canKeep() const {
  // False tells the caller not to expect anything from saveMesh() and loadMesh(), which just
  // report failure here.
  return false;
}

bool NavWorld::Impl::saveMesh(std::vector<uint8_t>& out) const {
  out.clear();
  return false;
}

bool NavWorld::Impl::loadMesh(const uint8_t*, size_t) {
  return false;
}

bool NavWorld::Impl::setUpCrowd() {
  // Nothing to build: the bake was already given the crowd's limits, so a baked mesh is all that
  // is needed.
  return ready();
}

bool NavWorld::Impl::nearest(glm::vec3 p, const float* ext, uint32_t& ref, glm::vec3& out) const {
  // As in the other back-end, ref is 0 whenever nothing is found, and out is then left alone.
  ref = 0;
  if (!lib->mesh) return false;
  const V3 c(p);
  float pt[3];
  ref = yolka_nav_nearest(c.v, ext, pt);
  if (ref == 0) return false;
  out = gl(pt);
  return true;
}

bool NavWorld::Impl::closest(uint32_t ref, glm::vec3 p, glm::vec3& out) const {
  const V3 c(p);
  float q[3];
  if (!lib->mesh || !yolka_nav_closest(ref, c.v, q)) return false;
  out = gl(q);
  return true;
}

bool NavWorld::Impl::centre(uint32_t ref, glm::vec3& out) const {
  float m[3];
  if (!lib->mesh || !yolka_nav_centre(ref, m)) return false;
  out = gl(m);
  return true;
}

int NavWorld::Impl::path(uint32_t start, uint32_t end, glm::vec3 a, glm::vec3 b, uint32_t* out, int max) {
  if (!lib->mesh) return -1;
  // The three results are kept apart as in the Detour back-end: -1 for failure, otherwise the
  // count written to out.
  return yolka_nav_path(start, end, V3(a).v, V3(b).v, out, max);
}

int NavWorld::Impl::straight(glm::vec3 a, glm::vec3 b, const uint32_t* polys, int n, glm::vec3* out,
                             int max) {
  if (!lib->mesh) return 0;
  // The corners land in out as consecutive floats, which the size check on glm::vec3 in bakeMesh()
  // makes sound.
  return yolka_nav_straight(V3(a).v, V3(b).v, polys, n, &out[0].x, max);
}

int NavWorld::Impl::addAgent(glm::vec3 p, const NavAgentParams& params) {
  // Exactly the eight values that the call reads; updateAgent() sends the same layout.
  float f[8];
  flatten(params, f);
  return yolka_nav_add(V3(p).v, f);
}

void NavWorld::Impl::removeAgent(int idx) {
  yolka_nav_remove(idx);
}

void NavWorld::Impl::updateAgent(int idx, const NavAgentParams& params) {
  float f[8];
  flatten(params, f);
  yolka_nav_update(idx, f);
}

// One agent as the crowd has it: npos, vel, dvel, targetPos, active, state, targetState,
// targetRef (its bits), ncorners, the last corner's flags, then up to four corners.
bool NavWorld::Impl::agent(int idx, NavAgentState& s) const {
  // 18 fixed values plus 4 corners of 3 make 30. Zeroed, because the module may send fewer
  // corners.
  float f[30] = {};
  if (!lib->mesh || idx < 0 || !yolka_nav_agent(idx, f)) return false;
  s.npos = gl(f);
  s.vel = gl(f + 3);
  s.dvel = gl(f + 6);
  s.targetPos = gl(f + 9);
  s.active = f[12] != 0.0f;
  s.invalid = static_cast<int>(f[13]) == kStateInvalid;
  s.targetValid = static_cast<int>(f[14]) == kTargetValid;
  // Slot 15 holds the reference's bits and not a number, so it is copied and never converted.
  std::memcpy(&s.targetRef, &f[15], sizeof s.targetRef);
  // Clamped so that a count from the other module can't run past the corners array.
  s.ncorners = std::clamp(static_cast<int>(f[16]), 0, kMaxCorners);
  s.lastCornerIsEnd = (static_cast<int>(f[17]) & kStraightPathEnd) != 0;
  for (int i = 0; i < s.ncorners; ++i) s.corners[i] = gl(f + 18 + i * 3);
  return true;
}

// The port's path corridor has no first polygon and no target sliding: the
// start is the polygon under the agent, and a moved target is a new request.
uint32_t NavWorld::Impl::startPoly(int) const {
  return 0;
}

bool NavWorld::Impl::keepTarget(int idx, uint32_t goalRef, glm::vec3 goal) {
  NavAgentState ag;
  // True only when the agent already heads for this very point, within 0.1 mm; there is then
  // nothing to do. The checks run left to right, so ag is read only after agent() has filled it.
  return agent(idx, ag) && ag.targetValid && ag.targetRef == goalRef &&
         glm::length(ag.targetPos - goal) < 1e-4f;
}

void NavWorld::Impl::moveTarget(int idx, uint32_t ref, glm::vec3 goal) {
  // ref is the goal's polygon, as found by nearest(); the module's yes or no isn't passed on.
  yolka_nav_move_target(idx, ref, V3(goal).v);
}

void NavWorld::Impl::halt(int idx) {
  // The reset comes first, then a velocity of zero is requested, the same order as in the Detour
  // back-end.
  yolka_nav_reset_target(idx);
  yolka_nav_move_velocity(idx, 0, 0, 0);
}

void NavWorld::Impl::step(float dt) {
  yolka_nav_step(dt);
}

}  // namespace yolka
