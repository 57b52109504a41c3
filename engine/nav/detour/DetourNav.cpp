// The navigation back-end on Recast (baking) and DetourCrowd (agents). Recast
// and Detour types stay in this file.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavBackend.h"

namespace yolka {
namespace {

// path() and straight() hand the caller's uint32_t arrays straight to Detour as dtPolyRef arrays,
// so a build with 64-bit references would write past them; this stops such a build.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references cross as 32 bits");
// agent() copies as many corners as Detour reports without a bound of its own, so the shared
// constant has to equal Detour's.
static_assert(DT_CROWDAGENT_MAX_CORNERS == kMaxCorners);
constexpr unsigned short kWalkFlag = 1;  // the default filter refuses polygons without flags

// Gives Detour the const float* it expects. A temporary such as V3(p).v lives until the end of the
// full expression, which is enough for a call argument but not for a pointer that is kept.
struct V3 {
  float v[3];
  explicit V3(glm::vec3 p) : v{p.x, p.y, p.z} {}
};
glm::vec3 gl(const float* p) {
  return {p[0], p[1], p[2]};
}

// Frees Recast objects at the end of a scope, whatever path the bake takes.
struct TileScratch {
  // All five start null and the Recast free functions accept null, so a tile given up halfway
  // releases just what it had allocated.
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

// The smallest power of two not below v: 6 gives 8, 8 stays 8, and anything up to 1 gives 1.
int nextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// The number of bits needed to count v things, rounded up: 8 gives 3, and 6 gives 3 as well.
int log2i(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

}  // namespace

// Owns the Detour objects. The query and the crowd both point into the mesh, so they must never
// outlive it. The three vectors are bake scratch, kept here so that their storage is reused from
// tile to tile and from bake to bake.
struct NavWorld::Impl::Library {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  // Left at Detour's defaults, as is the crowd's filter 0 that crowdParams() selects, so queries
  // and agents agree on which polygons can be walked.
  dtQueryFilter filter;
  std::vector<float> flatVerts;
  std::vector<int> tileTris;
  std::vector<unsigned char> areas;
};

// The constructor and destructor are defined in the back-end because the owning pointer needs the
// complete Library type to delete it.
NavWorld::Impl::Impl() : lib(std::make_unique<Library>()) {}

NavWorld::Impl::~Impl() {
  clear();
}

// Frees the crowd and the query before the mesh they point into. The nulls make a second call
// harmless and turn ready() false.
void NavWorld::Impl::clearMesh() {
  dtFreeCrowd(lib->crowd);
  dtFreeNavMeshQuery(lib->query);
  dtFreeNavMesh(lib->mesh);
  lib->crowd = nullptr;
  lib->query = nullptr;
  lib->mesh = nullptr;
}

bool NavWorld::Impl::ready() const {
  return lib->crowd != nullptr;
}

int NavWorld::Impl::tiles() const {
  // The mesh must exist here; there is no null check. getMaxTiles() counts slots, not tiles, and a
  // slot without a header is empty.
  const dtNavMesh* m = lib->mesh;
  int n = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavWorld::Impl::polys() const {
  const dtNavMesh* m = lib->mesh;
  int n = 0;
  // The same walk as tiles(), summing the polygon count that each filled slot keeps in its header.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

// ---------------------------------------------------------------- baking

bool NavWorld::Impl::bakeMesh(const NavGrid& g, const NavBakeSettings& st) {
  // Lays a grid of square tiles over the bounds of verts and takes each tile through Recast on its
  // own: voxels, filters, regions, contours, polygons, then Detour data added to the mesh. A tile
  // that fails is counted and skipped, so one bad tile doesn't lose the rest; only a failing mesh
  // or crowd set-up returns false.
  Library& w = *lib;
  // Inverted bounds, so that the first vertex sets both. With no vertices they would stay infinite
  // and the tile counts below would mean nothing, so verts must not be empty.
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  w.flatVerts.resize(verts.size() * 3);
  for (size_t k = 0; k < verts.size(); ++k) {
    lo = glm::min(lo, verts[k]);
    hi = glm::max(hi, verts[k]);
    std::memcpy(&w.flatVerts[k * 3], &verts[k], sizeof(float) * 3);
  }
  const float cs = g.cs, ch = g.ch;
  const int tileCells = g.tileCells;
  const float tileSize = static_cast<float>(tileCells) * cs;
  // Rounded up, so the last tile may hang over the edge: 60 m at 25.6 m a tile is 2.34, so 3
  // tiles. The lower limit of 1 keeps a tile when the geometry has no extent along an axis.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileSize)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileSize)));
  // Tile and polygon ids share 22 bits of a 32-bit reference (the rest is the salt).
  const int tileBits = std::min(log2i(nextPow2(tilesX * tilesZ)), 14);
  // Six tiles round up to 8, which takes 3 bits, and polygons get min(19, 12) = 12 bits, 4096 a
  // tile. Above 1024 tiles the polygons start to pay: at the cap of 14 tile bits 8 are left, 256
  // polygons a tile. Staying within 22 bits leaves the salt the 10 bits that Detour's init insists
  // on.
  const int polyBits = std::min(22 - tileBits, 12);

  dtNavMeshParams mp{};
  // The grid starts at the geometry's low corner. The tile bounds below are counted from the same
  // corner; if the two differed, tiles would not line up with the places Detour looks for them.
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
    return false;
  }

  // A change to these settings wants kFormat in NavWorld.cpp raised, so that kept meshes are baked again.
  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = st.maxSlope;
  // The rcConfig sizes are in cells, which is why these come from the grid; the metre values of st
  // go into dtNavMeshCreateParams further down.
  cfg.walkableHeight = g.walkableHeight;
  cfg.walkableClimb = g.walkableClimb;
  cfg.walkableRadius = g.walkableRadius;
  // 12 m expressed in cells: 60 at a cell size of 0.2 m.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas in cells. At 0.2 m, 64 cells is a patch 1.6 m square; smaller islands are dropped unless
  // they touch the tile's border, where they may go on in the next tile. Regions below 400 cells
  // are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour's own limit for a polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = tileCells;
  // A margin around the tile, so that erosion and regions near the edge see the neighbouring
  // geometry and adjoining tiles come out matching. A radius of 2 cells gives a border of 5, and a
  // 128-cell tile is then rasterized as 138 by 138.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cs * 6.0f;
  cfg.detailSampleMaxError = ch;

  // False turns off Recast's logging and timers; failures are seen through return values alone.
  rcContext ctx(false);
  int failedTiles = 0;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const float border = static_cast<float>(cfg.borderSize) * cs;
      // Computed from the origin for each tile instead of being accumulated, so rounding doesn't
      // build up. With 25.6 m tiles and a 1 m border, column 1 runs from lo.x + 24.6 to lo.x +
      // 52.2.
      cfg.bmin[0] = lo.x + static_cast<float>(tx) * tileSize - border;
      // Each tile spans the full height of the world, so floors above one another share a tile.
      cfg.bmin[1] = lo.y;
      cfg.bmin[2] = lo.z + static_cast<float>(tz) * tileSize - border;
      cfg.bmax[0] = lo.x + static_cast<float>(tx + 1) * tileSize + border;
      cfg.bmax[1] = hi.y;
      cfg.bmax[2] = lo.z + static_cast<float>(tz + 1) * tileSize + border;

      // The triangles that reach into this tile.
      w.tileTris.clear();
      for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        const glm::vec3& a = verts[tris[k]];
        const glm::vec3& b = verts[tris[k + 1]];
        const glm::vec3& c = verts[tris[k + 2]];
        // Compares bounding boxes in x and z only. A triangle may pass without really touching the
        // tile, which costs a little time but no correctness, since rasterizing clips it.
        if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
            std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
          continue;
        // The indices still refer to the whole vertex array, so flatVerts and its full count serve
        // every tile unchanged.
        w.tileTris.insert(w.tileTris.end(), {static_cast<int>(tris[k]), static_cast<int>(tris[k + 1]),
                                             static_cast<int>(tris[k + 2])});
      }
      const int nt = static_cast<int>(w.tileTris.size() / 3);
      // Empty ground is not a failure, so it isn't counted.
      if (nt == 0) continue;
      const int nv = static_cast<int>(verts.size());

      // Declared inside the loop: each continue below frees this tile's Recast objects before the
      // next one starts.
      TileScratch s;
      s.solid = rcAllocHeightfield();
      if (!s.solid ||
          !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        ++failedTiles;
        continue;
      }
      // rcMarkWalkableTriangles writes only the triangles that are flat enough, so the values left
      // by the previous tile have to be zeroed first.
      w.areas.assign(static_cast<size_t>(nt), 0);
      rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, w.flatVerts.data(), nv, w.tileTris.data(), nt,
                              w.areas.data());
      // Steep triangles go in too, with area 0: they can't be stood on, but they still block the
      // space they fill.
      if (!rcRasterizeTriangles(&ctx, w.flatVerts.data(), nv, w.tileTris.data(), w.areas.data(), nt, *s.solid,
                                cfg.walkableClimb)) {
        ++failedTiles;
        continue;
      }
      // This filter makes low steps walkable, the next two take walkability away from ledges and
      // from places too low to stand in. It has to run first, or it would undo what the ledge
      // filter removed.
      rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
      rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
      rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
      s.chf = rcAllocCompactHeightfield();
      // The chain stops at the first failure and its order matters: erosion pulls the walkable
      // area back by the agent's radius, so that agents can later be treated as points, and the
      // regions are grown from the distance field of what remains.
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
      // Nothing here can be walked on, for example only steep faces. As with an empty tile, this
      // is no failure.
      if (s.cset->nconts == 0) continue;
      s.pmesh = rcAllocPolyMesh();
      s.dmesh = rcAllocPolyMeshDetail();
      // The detail mesh samples its heights from the compact heightfield, so chf has to stay alive
      // up to here.
      if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh) || !s.dmesh ||
          !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                 *s.dmesh)) {
        ++failedTiles;
        continue;
      }
      if (s.pmesh->npolys == 0) continue;
      for (int i = 0; i < s.pmesh->npolys; ++i) {
        // The flag is derived from the area before the next line renumbers that area to 0. A
        // polygon left at flag 0 is refused by the default filter.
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
      // In metres here, unlike the cell counts in cfg.
      p.walkableHeight = st.agentHeight;
      p.walkableRadius = st.agentRadius;
      p.walkableClimb = st.agentClimb;
      p.tileX = tx;
      // Detour's tile y is the grid's second axis, which is world z.
      p.tileY = tz;
      p.tileLayer = 0;
      // Taken from the polygon mesh and not from cfg: Recast has already removed the border from
      // these bounds, so the tile fits its grid square exactly.
      rcVcopy(p.bmin, s.pmesh->bmin);
      rcVcopy(p.bmax, s.pmesh->bmax);
      p.cs = cfg.cs;
      p.ch = cfg.ch;
      p.buildBvTree = true;
      unsigned char* data = nullptr;
      int size = 0;
      // A polygon index beyond polyBits couldn't be stored in a reference, so such a tile is given
      // up before any data is made for it.
      if (s.pmesh->npolys > (1 << polyBits) || !dtCreateNavMeshData(&p, &data, &size)) {
        ++failedTiles;
        continue;
      }
      // With DT_TILE_FREE_DATA the mesh owns the data, but only once addTile succeeds; on failure
      // it must be freed here.
      if (dtStatusFailed(w.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        ++failedTiles;
      }
    }
  }
  if (failedTiles > 0)
    logWarning("navigation: " + std::to_string(failedTiles) +
               " tiles of the mesh could not be built; agents avoid them");
  return setUpCrowd();
}

bool NavWorld::Impl::setUpCrowd() {
  // The last step of both bakeMesh() and loadMesh(); the mesh must be initialised by now. On
  // false, whatever was allocated stays in Library: loadMesh() then calls clearMesh(), while
  // bakeMesh() passes the result on to its caller.
  Library& w = *lib;
  w.query = dtAllocNavMeshQuery();
  w.crowd = dtAllocCrowd();
  if (!w.query || dtStatusFailed(w.query->init(w.mesh, kMaxQueryNodes)) || !w.crowd ||
      !w.crowd->init(kMaxAgents, kMaxAgentRadius, w.mesh)) {
    logError("navigation: the crowd could not be set up");
    return false;
  }
  // Avoidance qualities 1 to 4 (low, medium, good, high) in the crowd's first four slots: the
  // velocity samples each agent tries every step against its neighbours, 11, 22, 45 and 66 of them.
  const unsigned char kSampling[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int q = 0; q < 4; ++q) {
    dtObstacleAvoidanceParams oa;
    // Slot 0 serves as the base for the fields not set here. The first pass overwrites it, which
    // does no harm, since later passes replace those same four fields again.
    std::memcpy(&oa, w.crowd->getObstacleAvoidanceParams(0), sizeof(oa));
    oa.velBias = 0.5f;
    // Samples are (divisions x rings + 1) x depth: (5 x 2 + 1) x 1 = 11 for the lowest and (7 x 3
    // + 1) x 3 = 66 for the highest.
    oa.adaptiveDivs = kSampling[q][0];
    oa.adaptiveRings = kSampling[q][1];
    oa.adaptiveDepth = kSampling[q][2];
    w.crowd->setObstacleAvoidanceParams(q, &oa);
  }
  return true;
}

// ---------------------------------------------------------------- keeping

// Bytes: the mesh's parameters (dtNavMeshParams, 28 bytes), the tile count, then
// each tile's size and its Detour data (the native byte order: little-endian here
// and in wasm). Detour relinks the tiles as they are added back.
namespace {
// Appends the raw bytes of v, so T must be a plain type without pointers.
template <class T>
void put(std::vector<uint8_t>& out, const T& v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof(T));
}
// Reads one value and moves p past it; when too few bytes are left, p and v stay as they were. It
// copies because p may not be aligned for T.
template <class T>
bool take(const uint8_t*& p, const uint8_t* end, T& v) {
  if (static_cast<size_t>(end - p) < sizeof(T)) return false;
  std::memcpy(&v, p, sizeof(T));
  p += sizeof(T);
  return true;
}
}  // namespace

bool NavWorld::Impl::canKeep() const {
  return true;
}

bool NavWorld::Impl::saveMesh(std::vector<uint8_t>& out) const {
  const dtNavMesh* m = lib->mesh;
  // Cleared first, so a false return leaves an empty buffer.
  out.clear();
  if (!m) return false;
  put(out, *m->getParams());
  uint32_t n = 0;
  // This test has to match the one in the writing loop below, because loadMesh() reads exactly n
  // tiles.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header && t->dataSize > 0) ++n;
  put(out, n);
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    put(out, static_cast<uint32_t>(t->dataSize));
    out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  return true;
}

bool NavWorld::Impl::loadMesh(const uint8_t* data, size_t size) {
  Library& w = *lib;
  // The present mesh goes first, so any failure below leaves no mesh at all and never a partly
  // loaded one.
  clearMesh();
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  dtNavMeshParams mp{};
  uint32_t n = 0;
  if (!take(p, end, mp) || !take(p, end, n) || mp.maxTiles <= 0 || mp.maxPolys <= 0 ||
      static_cast<uint32_t>(mp.maxTiles) < n)
    return false;
  w.mesh = dtAllocNavMesh();
  if (!w.mesh || dtStatusFailed(w.mesh->init(&mp))) {
    clearMesh();
    return false;
  }
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t tileSize = 0;
    // Detour reads the header before anything else, so a tile must be at least that long, and must
    // not claim more bytes than are left.
    if (!take(p, end, tileSize) || tileSize < sizeof(dtMeshHeader) ||
        static_cast<size_t>(end - p) < tileSize) {
      clearMesh();
      return false;
    }
    // Allocated with dtAlloc because the mesh will release it with dtFree.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileSize), DT_ALLOC_PERM));
    if (!tile) {
      clearMesh();
      return false;
    }
    std::memcpy(tile, p, tileSize);
    p += tileSize;
    // Detour checks the tile's magic and version itself.
    if (dtStatusFailed(w.mesh->addTile(tile, static_cast<int>(tileSize), DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile still belongs to this function, and clearMesh() wouldn't reach it.
      dtFree(tile);
      clearMesh();
      return false;
    }
  }
  // Bytes left over mean that the data doesn't have the expected layout, so the whole mesh is
  // rejected.
  if (p != end || !setUpCrowd()) {
    clearMesh();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- queries

bool NavWorld::Impl::nearest(glm::vec3 p, const float* ext, uint32_t& ref, glm::vec3& out) const {
  // Zeroed before anything can fail, so a caller that checks only ref sees "none"; out is written
  // on success alone. ext holds the half extents of the search box.
  ref = 0;
  if (!lib->query) return false;
  const V3 c(p);
  float pt[3];
  dtPolyRef r = 0;
  // Success with ref 0 means nothing was found.
  if (dtStatusFailed(lib->query->findNearestPoly(c.v, ext, &lib->filter, &r, pt)) || r == 0) return false;
  ref = r;
  out = gl(pt);
  return true;
}

bool NavWorld::Impl::closest(uint32_t ref, glm::vec3 p, glm::vec3& out) const {
  float q[3];
  if (!lib->query || dtStatusFailed(lib->query->closestPointOnPoly(ref, V3(p).v, q, nullptr))) return false;
  out = gl(q);
  return true;
}

bool NavWorld::Impl::centre(uint32_t ref, glm::vec3& out) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!lib->mesh || dtStatusFailed(lib->mesh->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0)
    return false;
  glm::vec3 mid(0.0f);
  // The average of the corners, which lies within the polygon because Detour's polygons are
  // convex. Polygon corners are indices into the tile's vertices, three floats each.
  for (int i = 0; i < poly->vertCount; ++i) mid += gl(&tile->verts[poly->verts[i] * 3]);
  out = mid / static_cast<float>(poly->vertCount);
  return true;
}

int NavWorld::Impl::path(uint32_t start, uint32_t end, glm::vec3 a, glm::vec3 b, uint32_t* out, int max) {
  // Returns -1 on failure, otherwise the number of polygons written. An unreachable goal still
  // counts as success: the path then leads to the nearest polygon found, so its last entry differs
  // from end.
  int n = 0;
  if (!lib->query ||
      dtStatusFailed(lib->query->findPath(start, end, V3(a).v, V3(b).v, &lib->filter, out, &n, max)))
    return -1;
  return n;
}

int NavWorld::Impl::straight(glm::vec3 a, glm::vec3 b, const uint32_t* polys, int n, glm::vec3* out,
                             int max) {
  static_assert(sizeof(glm::vec3) == sizeof(float) * 3);
  int ns = 0;
  if (!lib->query) return 0;
  // The status isn't needed: ns stays 0 when the search fails. out must have room for max points,
  // which Detour fills as consecutive floats.
  lib->query->findStraightPath(V3(a).v, V3(b).v, polys, n, &out[0].x, nullptr, nullptr, &ns, max);
  return ns;
}

// ---------------------------------------------------------------- the crowd

namespace {
dtCrowdAgentParams crowdParams(const NavAgentParams& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.maxAcceleration;
  p.maxSpeed = a.maxSpeed;
  p.collisionQueryRange = a.collisionQueryRange;
  p.pathOptimizationRange = a.pathOptimizationRange;
  p.separationWeight = a.separationWeight;
  // Avoidance 0 switches the flag off; the slot below is then clamped to 0, valid but unused.
  // Quality 3 uses slot 2, and values above 4 use slot 3.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  (a.avoidance > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a.avoidance, 1, 4) - 1);
  p.queryFilterType = 0;
  return p;
}
}  // namespace

int NavWorld::Impl::addAgent(glm::vec3 p, const NavAgentParams& params) {
  // The crowd must exist. The result is the agent's index, or -1 when all its slots are taken.
  const dtCrowdAgentParams cp = crowdParams(params);
  return lib->crowd->addAgent(V3(p).v, &cp);
}

void NavWorld::Impl::removeAgent(int idx) {
  lib->crowd->removeAgent(idx);
}

void NavWorld::Impl::updateAgent(int idx, const NavAgentParams& params) {
  const dtCrowdAgentParams cp = crowdParams(params);
  lib->crowd->updateAgentParameters(idx, &cp);
}

bool NavWorld::Impl::agent(int idx, NavAgentState& s) const {
  // Null for an index out of range. A free slot within range still gives a state, with active
  // false.
  const dtCrowdAgent* ag = lib->crowd ? lib->crowd->getAgent(idx) : nullptr;
  if (!ag) return false;
  s.npos = gl(ag->npos);
  s.vel = gl(ag->vel);
  s.dvel = gl(ag->dvel);
  s.targetPos = gl(ag->targetPos);
  s.active = ag->active;
  s.invalid = ag->state == DT_CROWDAGENT_STATE_INVALID;
  s.targetValid = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
  s.targetRef = ag->targetRef;
  s.ncorners = ag->ncorners;
  for (int i = 0; i < ag->ncorners; ++i) s.corners[i] = gl(&ag->cornerVerts[i * 3]);
  // The crowd looks just a few corners ahead, so the last one listed is often not the path's end;
  // this tells the two apart.
  s.lastCornerIsEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  return true;
}

uint32_t NavWorld::Impl::startPoly(int idx) const {
  const dtCrowdAgent* ag = lib->crowd->getAgent(idx);
  // The start of the corridor is the polygon the crowd has the agent on; 0 means the corridor is
  // empty. idx must be valid, as ag isn't checked.
  const dtPolyRef first = ag->corridor.getFirstPoly();
  if (first) return first;
  return ag->corridor.getPathCount() ? ag->corridor.getPath()[0] : 0;
}

// A small change of a moving target slides the path's end instead of searching again.
bool NavWorld::Impl::keepTarget(int idx, uint32_t goalRef, glm::vec3 goal) {
  dtCrowdAgent* ag = lib->crowd->getEditableAgent(idx);
  const V3 dest(goal);
  // Sliding is tried only for a settled target in the same polygon, less than 1 m from the old
  // one; anything else needs a real search.
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0 ||
      ag->targetRef != goalRef || dtVdist(ag->targetPos, dest.v) >= 1.0f)
    return false;
  // The end slides along the mesh and may stop short. If it halts 1 cm or more from the goal,
  // measured flat, the slide doesn't count.
  if (!ag->corridor.moveTargetPosition(dest.v, lib->query, &lib->filter) ||
      dtVdist2D(ag->corridor.getTarget(), dest.v) >= 0.01f)
    return false;
  // Written back so that the next call compares against the new end.
  dtVcopy(ag->targetPos, ag->corridor.getTarget());
  ag->targetRef = ag->corridor.getLastPoly();
  return true;
}

void NavWorld::Impl::moveTarget(int idx, uint32_t ref, glm::vec3 goal) {
  // Only records the request. The path is searched during later steps, and until it is found
  // agent() reports targetValid as false.
  lib->crowd->requestMoveTarget(idx, ref, V3(goal).v);
}

void NavWorld::Impl::halt(int idx) {
  // Reset alone would keep the old velocity.
  lib->crowd->resetMoveTarget(idx);
  // Must follow the reset, which would otherwise discard this request.
  const float zero[3] = {0, 0, 0};
  lib->crowd->requestMoveVelocity(idx, zero);
}

void NavWorld::Impl::step(float dt) {
  lib->crowd->update(dt, nullptr);
}

}  // namespace yolka
