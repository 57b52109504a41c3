// The navigation module on Recast (baking) and DetourCrowd (agents). Recast
// and Detour types stay in this file.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Value.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace yolka {
namespace {

constexpr int kMaxAgents = 128;          // one crowd; 25-30 busy agents is the comfortable range
constexpr float kMaxAgentRadius = 2.0f;  // the crowd's neighbour grid is sized by it
constexpr int kMaxQueryNodes = 4096;     // A* nodes for our own path queries
constexpr int kMaxPathPolys = 512;       // polygons in one findPath
constexpr unsigned short kWalkFlag = 1;  // the default filter refuses polygons without flags
const float kPlaceExtents[3] = {2.0f, 4.0f, 2.0f};

struct V3 {
  float v[3];
  explicit V3(glm::vec3 p) : v{p.x, p.y, p.z} {}
};
glm::vec3 gl(const float* p) {
  return {p[0], p[1], p[2]};
}

// Frees Recast objects at the end of a scope, whatever path the bake takes.
struct TileScratch {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int log2i(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

}  // namespace

struct NavWorld::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  bool dirty = true;
  bool warnedEmpty = false;
  std::vector<NavMeshAgent*> agents;  // registered (enabled), in order of enabling
  NavMeshAgent* byIndex[kMaxAgents] = {};
  // Bake input, kept to reuse its memory.
  std::vector<glm::vec3> verts;
  std::vector<uint32_t> tris;
  std::vector<float> flatVerts;
  std::vector<int> tileTris;
  std::vector<unsigned char> areas;

  ~Impl() { clear(); }

  void clear() {
    for (NavMeshAgent*& a : byIndex) {
      if (a) a->crowdIndex_ = -1;
      a = nullptr;
    }
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
  }

  bool nearest(glm::vec3 p, const float* ext, dtPolyRef& ref, glm::vec3& out) const {
    if (!query) return false;
    V3 c(p);
    float pt[3];
    ref = 0;
    // Success with ref 0 means nothing was found.
    if (dtStatusFailed(query->findNearestPoly(c.v, ext, &filter, &ref, pt)) || ref == 0) return false;
    out = gl(pt);
    return true;
  }

  // Widening search: a destination off the mesh goes to the nearest point on it.
  bool nearestWide(glm::vec3 p, dtPolyRef& ref, glm::vec3& out) const {
    for (float r : {2.0f, 8.0f, 32.0f, 128.0f}) {
      const float ext[3] = {r, std::max(4.0f, r), r};
      if (nearest(p, ext, ref, out)) return true;
    }
    return false;
  }

  bool place(NavMeshAgent& a, glm::vec3 at);
  void unplace(NavMeshAgent& a);
  void sendTarget(NavMeshAgent& a);
  glm::vec3 inward(dtPolyRef ref, glm::vec3 p, float amount) const;
  void reachable(dtPolyRef start, glm::vec3 from, dtPolyRef goalRef, glm::vec3 goal, uint32_t& reachRef);
  dtPolyRef pathBuffer[kMaxPathPolys];

  // Tuning that is not a number falls back to the defaults rather than reach Detour.
  static float tidy(float x, float lo, float hi, float fallback) {
    return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
  }
  dtCrowdAgentParams paramsOf(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = tidy(a.radius, 0.05f, kMaxAgentRadius, 0.5f);
    p.height = tidy(a.height, 0.1f, 100.0f, 2.0f);
    p.maxAcceleration = tidy(a.acceleration, 0.0f, 1000.0f, 8.0f);
    p.maxSpeed = tidy(a.speed, 0.0f, 1000.0f, 3.5f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
  }
};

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

NavWorld& NavWorld::current() {
  return Runtime::current().module<NavWorld>();
}

bool NavWorld::hasMesh() const {
  return impl_->mesh != nullptr;
}

int NavWorld::tileCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavWorld::polygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh* m = impl_->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

void NavWorld::ensureBaked() {
  if (impl_->dirty) bake();
}

// ---------------------------------------------------------------- baking

void NavWorld::bake() {
  Impl& w = *impl_;
  w.dirty = false;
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

  glm::vec3 lo(INFINITY), hi(-INFINITY);
  w.flatVerts.resize(w.verts.size() * 3);
  for (size_t k = 0; k < w.verts.size(); ++k) {
    lo = glm::min(lo, w.verts[k]);
    hi = glm::max(hi, w.verts[k]);
    std::memcpy(&w.flatVerts[k * 3], &w.verts[k], sizeof(float) * 3);
  }
  const NavBakeSettings& st = settings;
  const float cs = std::max(st.cellSize, 0.05f), ch = std::max(st.cellHeight, 0.02f);
  const int tileCells = std::clamp(st.tileCells, 16, 1024);
  const float tileSize = static_cast<float>(tileCells) * cs;
  const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileSize)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileSize)));
  // Tile and polygon ids share 22 bits of a 32-bit reference (the rest is the salt).
  const int tileBits = std::min(log2i(nextPow2(tilesX * tilesZ)), 14);
  const int polyBits = std::min(22 - tileBits, 12);

  dtNavMeshParams mp{};
  mp.orig[0] = lo.x;
  mp.orig[1] = lo.y;
  mp.orig[2] = lo.z;
  mp.tileWidth = tileSize;
  mp.tileHeight = tileSize;
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << polyBits;
  w.mesh = dtAllocNavMesh();
  if (!w.mesh || dtStatusFailed(w.mesh->init(&mp))) {
    logError("navigation: the mesh could not be set up for " + std::to_string(tilesX * tilesZ) + " tiles");
    w.clear();
    return;
  }

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = st.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / ch));
  cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = tileCells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cs * 6.0f;
  cfg.detailSampleMaxError = ch;

  rcContext ctx(false);
  int failedTiles = 0;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const float border = static_cast<float>(cfg.borderSize) * cs;
      cfg.bmin[0] = lo.x + static_cast<float>(tx) * tileSize - border;
      cfg.bmin[1] = lo.y;
      cfg.bmin[2] = lo.z + static_cast<float>(tz) * tileSize - border;
      cfg.bmax[0] = lo.x + static_cast<float>(tx + 1) * tileSize + border;
      cfg.bmax[1] = hi.y;
      cfg.bmax[2] = lo.z + static_cast<float>(tz + 1) * tileSize + border;

      // The triangles that reach into this tile.
      w.tileTris.clear();
      for (size_t k = 0; k + 2 < w.tris.size(); k += 3) {
        const glm::vec3& a = w.verts[w.tris[k]];
        const glm::vec3& b = w.verts[w.tris[k + 1]];
        const glm::vec3& c = w.verts[w.tris[k + 2]];
        if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
            std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
          continue;
        w.tileTris.insert(w.tileTris.end(), {static_cast<int>(w.tris[k]), static_cast<int>(w.tris[k + 1]),
                                             static_cast<int>(w.tris[k + 2])});
      }
      const int nt = static_cast<int>(w.tileTris.size() / 3);
      if (nt == 0) continue;
      const int nv = static_cast<int>(w.verts.size());

      TileScratch s;
      s.solid = rcAllocHeightfield();
      if (!s.solid ||
          !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        ++failedTiles;
        continue;
      }
      w.areas.assign(static_cast<size_t>(nt), 0);
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, w.flatVerts.data(), nv, w.tileTris.data(), nt,
                              w.areas.data());
      if (!rcRasterizeTriangles(&ctx, w.flatVerts.data(), nv, w.tileTris.data(), w.areas.data(), nt, *s.solid,
                                cfg.walkableClimb)) {
        ++failedTiles;
        continue;
      }
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
      s.chf = rcAllocCompactHeightfield();
      if (!s.chf ||
          !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf) ||
          !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf) || !rcBuildDistanceField(&ctx, *s.chf) ||
          !rcBuildRegions(&ctx, *s.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        ++failedTiles;
        continue;
      }
      s.cset = rcAllocContourSet();
      if (!s.cset || !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset)) {
        ++failedTiles;
        continue;
      }
      if (s.cset->nconts == 0) continue;
      s.pmesh = rcAllocPolyMesh();
      s.dmesh = rcAllocPolyMeshDetail();
      if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh) || !s.dmesh ||
          !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                 *s.dmesh)) {
        ++failedTiles;
        continue;
      }
      if (s.pmesh->npolys == 0) continue;
      for (int i = 0; i < s.pmesh->npolys; ++i) {
        s.pmesh->flags[i] = s.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        if (s.pmesh->areas[i] == RC_WALKABLE_AREA) s.pmesh->areas[i] = 0;
      }
      dtNavMeshCreateParams p{};
      p.verts = s.pmesh->verts;
      p.vertCount = s.pmesh->nverts;
      p.polys = s.pmesh->polys;
      p.polyAreas = s.pmesh->areas;
      p.polyFlags = s.pmesh->flags;
      p.polyCount = s.pmesh->npolys;
      p.nvp = s.pmesh->nvp;
      p.detailMeshes = s.dmesh->meshes;
      p.detailVerts = s.dmesh->verts;
      p.detailVertsCount = s.dmesh->nverts;
      p.detailTris = s.dmesh->tris;
      p.detailTriCount = s.dmesh->ntris;
      p.walkableHeight = st.agentHeight;
      p.walkableRadius = st.agentRadius;
      p.walkableClimb = st.agentClimb;
      p.tileX = tx;
      p.tileY = tz;
      p.tileLayer = 0;
      rcVcopy(p.bmin, s.pmesh->bmin);
      rcVcopy(p.bmax, s.pmesh->bmax);
      p.cs = cfg.cs;
      p.ch = cfg.ch;
      p.buildBvTree = true;
      unsigned char* data = nullptr;
      int size = 0;
      if (s.pmesh->npolys > (1 << polyBits) || !dtCreateNavMeshData(&p, &data, &size)) {
        ++failedTiles;
        continue;
      }
      if (dtStatusFailed(w.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        ++failedTiles;
      }
    }
  }
  if (failedTiles > 0)
    logWarning("navigation: " + std::to_string(failedTiles) +
               " tiles of the mesh could not be built; agents avoid them");

  w.query = dtAllocNavMeshQuery();
  w.crowd = dtAllocCrowd();
  if (!w.query || dtStatusFailed(w.query->init(w.mesh, kMaxQueryNodes)) || !w.crowd ||
      !w.crowd->init(kMaxAgents, kMaxAgentRadius, w.mesh)) {
    logError("navigation: the crowd could not be set up");
    w.clear();
    return;
  }
  // Medium-quality avoidance: good steering for a handful of creatures.
  dtObstacleAvoidanceParams oa;
  std::memcpy(&oa, w.crowd->getObstacleAvoidanceParams(0), sizeof(oa));
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 2;
  w.crowd->setObstacleAvoidanceParams(0, &oa);
}

// ---------------------------------------------------------------- agents

namespace {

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
  Transform& t = a.transform();
  t.setPosition(meshPoint + glm::vec3(0.0f, a.baseOffset, 0.0f));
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
  if (a.crowdIndex_ >= 0 && w.crowd) {
    w.crowd->removeAgent(a.crowdIndex_);
    w.byIndex[a.crowdIndex_] = nullptr;
  }
  a.crowdIndex_ = -1;
  a.velocity_ = glm::vec3(0.0f);
  std::erase(w.agents, &a);
}

// Puts an agent into the crowd at the mesh point nearest its object.
bool NavWorld::Impl::place(NavMeshAgent& a, glm::vec3 at) {
  Impl& w = *this;
  if (!w.crowd) return false;
  sanitize(a);
  dtPolyRef ref;
  glm::vec3 p;
  if (!w.nearest(at - glm::vec3(0.0f, a.baseOffset, 0.0f), kPlaceExtents, ref, p)) {
    if (!a.warnedOffMesh_)
      logWarning("NavMeshAgent on " + a.gameObject().path() +
                 " is not close enough to the navigation mesh to be placed; it waits until it is");
    a.warnedOffMesh_ = true;
    return false;
  }
  const dtCrowdAgentParams params = w.paramsOf(a);
  const int idx = w.crowd->addAgent(V3(p).v, &params);
  if (idx < 0) {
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
    dtPolyRef r;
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
  a.sentSpeed_ = params.maxSpeed;
  a.sentAcceleration_ = params.maxAcceleration;
  a.sentRadius_ = params.radius;
  a.sentHeight_ = params.height;
  if (a.updatePosition) writePose(a, p);
  a.lastPosition_ = a.transform().position();
  return true;
}

void NavWorld::Impl::unplace(NavMeshAgent& a) {
  Impl& w = *this;
  if (a.crowdIndex_ < 0) return;
  w.crowd->removeAgent(a.crowdIndex_);
  w.byIndex[a.crowdIndex_] = nullptr;
  a.crowdIndex_ = -1;
}

// Hands the crowd the agent's destination; a small change of a moving target
// slides the path's end instead of searching again.
void NavWorld::Impl::sendTarget(NavMeshAgent& a) {
  Impl& w = *this;
  a.destinationSent_ = true;
  dtCrowdAgent* ag = w.crowd->getEditableAgent(a.crowdIndex_);
  if (!ag) return;
  // Worked out again only when the destination moves onto another polygon.
  if (a.destinationRef_ != a.checkedRef_) {
    a.checkedRef_ = a.destinationRef_;
    a.goalRef_ = a.destinationRef_;
    dtPolyRef start = ag->corridor.getFirstPoly();
    if (!start) start = ag->corridor.getPathCount() ? ag->corridor.getPath()[0] : 0;
    glm::vec3 snapped;
    if (!start) w.nearest(gl(ag->npos), kPlaceExtents, start, snapped);
    if (start) w.reachable(start, gl(ag->npos), a.destinationRef_, a.destination_, a.goalRef_);
  }
  glm::vec3 goal = a.destination_;
  if (a.goalRef_ != a.destinationRef_) {
    float closest[3];
    if (dtStatusSucceed(w.query->closestPointOnPoly(a.goalRef_, V3(a.destination_).v, closest, nullptr)))
      goal = w.inward(a.goalRef_, gl(closest), a.radius + 0.05f);
  }
  a.goal_ = goal;
  const V3 dest(goal);
  // A small change of a moving target slides the path's end instead of searching again.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
      ag->targetRef == a.goalRef_ && dtVdist(ag->targetPos, dest.v) < 1.0f) {
    if (ag->corridor.moveTargetPosition(dest.v, w.query, &w.filter) &&
        dtVdist2D(ag->corridor.getTarget(), dest.v) < 0.01f) {
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      ag->targetRef = ag->corridor.getLastPoly();
      return;
    }
  }
  w.crowd->requestMoveTarget(a.crowdIndex_, a.goalRef_, dest.v);
}

// A point on a polygon's edge, moved towards its middle: the crowd keeps agents
// off the mesh's edges, so one sent to an edge point never settles.
glm::vec3 NavWorld::Impl::inward(dtPolyRef ref, glm::vec3 p, float amount) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return p;
  glm::vec3 mid(0.0f);
  for (int i = 0; i < poly->vertCount; ++i) mid += gl(&tile->verts[poly->verts[i] * 3]);
  mid /= static_cast<float>(poly->vertCount);
  glm::vec2 d(mid.x - p.x, mid.z - p.z);
  const float len = glm::length(d);
  if (len < 1e-4f) return p;
  d *= std::min(amount, len) / len;
  const V3 moved(glm::vec3(p.x + d.x, p.y, p.z + d.y));
  float onPoly[3];
  if (dtStatusFailed(query->closestPointOnPoly(ref, moved.v, onPoly, nullptr))) return p;
  return gl(onPoly);
}

// Whether goal can be walked to from start; when not, reachRef becomes the
// polygon of the search's path that comes nearest it.
void NavWorld::Impl::reachable(dtPolyRef start, glm::vec3 from, dtPolyRef goalRef, glm::vec3 goal,
                               uint32_t& reachRef) {
  reachRef = goalRef;
  int n = 0;
  if (dtStatusFailed(
          query->findPath(start, goalRef, V3(from).v, V3(goal).v, &filter, pathBuffer, &n, kMaxPathPolys)) ||
      n == 0 || pathBuffer[n - 1] == goalRef)
    return;
  float best = INFINITY;
  for (int i = 0; i < n; ++i) {
    float p[3];
    if (dtStatusFailed(query->closestPointOnPoly(pathBuffer[i], V3(goal).v, p, nullptr))) continue;
    const float d = dtVdistSqr(p, V3(goal).v);
    if (d < best) {
      best = d;
      reachRef = pathBuffer[i];
    }
  }
}

bool NavWorld::requestDestination(NavMeshAgent& a, glm::vec3 target, glm::vec3& snapped) {
  ensureBaked();
  Impl& w = *impl_;
  sanitize(a);
  dtPolyRef ref;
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
  if (!w.crowd) return false;
  dtPolyRef ref;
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
  if (a.crowdIndex_ < 0 || !w.crowd) return;
  w.crowd->resetMoveTarget(a.crowdIndex_);
  const float zero[3] = {0, 0, 0};
  w.crowd->requestMoveVelocity(a.crowdIndex_, zero);
}

bool NavWorld::hasPath(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0 || !impl_->crowd) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && a.hasDestination_;
}

float NavWorld::remainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0.0f;
  const glm::vec3 here = a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
  if (a.crowdIndex_ < 0 || !impl_->crowd) return glm::length(a.destination_ - here);
  const glm::vec3 goal = a.destinationSent_ ? a.goal_ : a.destination_;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  glm::vec3 from = gl(ag->npos);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return glm::length(goal - from);
  float d = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 c = gl(&ag->cornerVerts[i * 3]);
    d += glm::length(c - from);
    from = c;
  }
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::length(goal - from);
  return d;
}

glm::vec3 NavWorld::desiredVelocity(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0 || !impl_->crowd) return glm::vec3(0.0f);
  return gl(impl_->crowd->getAgent(a.crowdIndex_)->dvel);
}

bool NavWorld::nearestPoint(glm::vec3 p, glm::vec3& out, float searchRadius) {
  ensureBaked();
  dtPolyRef ref;
  const float r = std::max(searchRadius, 0.01f);
  const float ext[3] = {r, std::max(r, 4.0f), r};
  return impl_->nearest(p, ext, ref, out);
}

bool NavWorld::findPath(glm::vec3 a, glm::vec3 b, std::vector<glm::vec3>& corners) {
  ensureBaked();
  Impl& w = *impl_;
  dtPolyRef ra, rb;
  glm::vec3 pa, pb;
  if (!w.nearest(a, kPlaceExtents, ra, pa) || !w.nearestWide(b, rb, pb)) return false;
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(w.query->findPath(ra, rb, V3(pa).v, V3(pb).v, &w.filter, path, &n, kMaxPathPolys)) ||
      n == 0)
    return false;
  // A partial path ends at the reachable point nearest the goal.
  glm::vec3 end = pb;
  if (path[n - 1] != rb) {
    float closest[3];
    w.query->closestPointOnPoly(path[n - 1], V3(pb).v, closest, nullptr);
    end = gl(closest);
  }
  float straight[kMaxPathPolys * 3];
  int ns = 0;
  w.query->findStraightPath(V3(pa).v, V3(end).v, path, n, straight, nullptr, nullptr, &ns, kMaxPathPolys);
  corners.clear();
  for (int i = 0; i < ns; ++i) corners.push_back(gl(&straight[i * 3]));
  return ns > 0;
}

// ---------------------------------------------------------------- the frame

void NavWorld::afterUpdate() {
  Impl& w = *impl_;
  if (w.agents.empty()) return;
  ensureBaked();
  if (!w.crowd) return;
  const float dt = rt_.time().deltaTime;
  const float zero[3] = {0, 0, 0};

  for (size_t k = 0; k < w.agents.size(); ++k) {
    NavMeshAgent& a = *w.agents[k];
    sanitize(a);
    if (a.crowdIndex_ < 0 && !w.place(a, a.transform().position())) continue;
    const dtCrowdAgent* ag = w.crowd->getAgent(a.crowdIndex_);
    // Moved by hand since we last placed it, or lost its footing: put it back where it now is.
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID ||
        glm::length(a.transform().position() - a.lastPosition_) > 1e-3f) {
      const glm::vec3 at = a.transform().position();
      w.unplace(a);
      if (!w.place(a, at)) continue;
    }
    if (a.speed != a.sentSpeed_ || a.acceleration != a.sentAcceleration_ || a.radius != a.sentRadius_ ||
        a.height != a.sentHeight_) {
      const dtCrowdAgentParams params = w.paramsOf(a);
      w.crowd->updateAgentParameters(a.crowdIndex_, &params);
      a.sentSpeed_ = a.speed;
      a.sentAcceleration_ = a.acceleration;
      a.sentRadius_ = a.radius;
      a.sentHeight_ = a.height;
    }
    if (a.isStopped) {
      if (!a.stoppedSent_) {
        // Reset alone would keep the old velocity.
        w.crowd->resetMoveTarget(a.crowdIndex_);
        w.crowd->requestMoveVelocity(a.crowdIndex_, zero);
        a.stoppedSent_ = true;
        a.destinationSent_ = false;
      }
      continue;
    }
    a.stoppedSent_ = false;
    if (a.hasDestination_ && !a.destinationSent_) w.sendTarget(a);
    // Close enough: brake so as to stand stoppingDistance short, keeping the destination.
    const float braking = dtVlenSqr(ag->vel) / (2.0f * std::max(a.acceleration, 0.1f));
    if (a.hasDestination_ && a.stoppingDistance > 0.0f && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        remainingDistance(a) <= a.stoppingDistance + braking) {
      w.crowd->resetMoveTarget(a.crowdIndex_);
      w.crowd->requestMoveVelocity(a.crowdIndex_, zero);
    }
  }

  if (dt > 0.0f) w.crowd->update(dt, nullptr);

  for (NavMeshAgent* ap : w.agents) {
    NavMeshAgent& a = *ap;
    if (a.crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = w.crowd->getAgent(a.crowdIndex_);
    a.velocity_ = gl(ag->vel);
    if (a.updatePosition) writePose(a, gl(ag->npos));
    a.lastPosition_ = a.transform().position();
    const glm::vec2 flat(a.velocity_.x, a.velocity_.z);
    if (a.updateRotation && dt > 0.0f && glm::length(flat) > 0.1f) {
      // Turn towards the motion, no faster than angularSpeed.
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
