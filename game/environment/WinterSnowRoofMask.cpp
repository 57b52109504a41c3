/*
 * Building walks the object trees for known names, casts one ray down per grid square over a
 * building's solid colliders and keeps the highest hit. addPatch flattens each grid into one
 * shared height array with a compact probe beside it, and buildBuckets then indexes the probes by
 * coarse squares. Contains runs the other way: point to square, square to probes, probe to one
 * stored height. Buckets hold probe indices and probes hold height offsets, so the tables are
 * valid only together and buildBuckets must follow the last addPatch.
 */
#include "game/environment/WinterSnowRoofMask.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace yolka {
namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ceil(size / Cell), forgiving the rounding of boxes that come out of transforms:
// a footprint of exactly two cells is two cells, not three.
int cellsAcross(float size) {
  // A size of zero gives ceil(-0.00001), which is 0, so a flat box still gets one row or column
  // from the caller's + 1.
  return static_cast<int>(std::ceil(size / WinterSnowRoofMask::Cell - 1e-5f));
}

// The walk goes on below a match, so a named object nested in another named one is listed too,
// after its parent.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (WinterSnowRoofMask::isBuildingName(o.name())) out.push_back(&o);
  for (Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

}  // namespace

bool WinterSnowRoofMask::isBuildingName(std::string_view name) {
  static constexpr std::array<std::string_view, 3> exact{"hatka_sf", "house_red", "old house"};
  static constexpr std::array<std::string_view, 3> prefix{"constr.house_burned", "constr.mill",
                                                          "village toilet"};
  // The tables are in lower case, so the name has to be lowered before comparing. "House_Red"
  // matches, "house_red (1)" does not because that table is exact, and "constr.mill_02" matches by
  // prefix.
  const std::string n = lowered(name);
  for (std::string_view e : exact)
    if (n == e) return true;
  for (std::string_view p : prefix)
    if (n.starts_with(p)) return true;
  return false;
}

void WinterSnowRoofMask::Build(Runtime& rt, int sceneHandle) {
  std::vector<GameObject*> roots, mine;
  rt.rootObjects(roots);
  for (GameObject* r : roots)
    if (r->sceneHandle() == sceneHandle) mine.push_back(r);
  Build(mine);
}

void WinterSnowRoofMask::Build(const std::vector<GameObject*>& roots) {
  // The bucket tables are cleared in buildBuckets, which runs even when no building is found, so
  // no old index outlives the probes emptied here.
  patches_.clear();
  probes_.clear();
  heights_.clear();
  std::vector<GameObject*> buildings;
  for (GameObject* r : roots) collect(*r, buildings);

  std::vector<Collider*> all, solid;
  for (GameObject* b : buildings) {
    all.clear();
    solid.clear();
    b->getAllInChildren<Collider>(all, true);
    std::erase_if(all, [](Collider* c) { return !c->gameObject().activeInHierarchy(); });
    if (all.empty()) continue;
    bool any = false;
    Bounds box;
    for (Collider* c : all) {
      if (!c->enabled() || c->isTrigger) continue;
      solid.push_back(c);
      const Bounds cb = c->bounds();
      const glm::vec3 s = cb.size();
      // A box with a diagonal of 0.1 units or less does not stretch the footprint, but its
      // collider is already in solid and still meets the rays.
      if (s.x * s.x + s.y * s.y + s.z * s.z <= 0.01f) continue;
      // The first box is copied rather than merged, which keeps whatever a default Bounds holds
      // out of the union.
      if (!any)
        box = cb;
      else
        box.encapsulate(cb);
      any = true;
    }
    if (!any) continue;

    Patch p;
    p.bounds = box;
    const glm::vec3 size = box.size(), lo = box.min(), hi = box.max();
    // A box 1.3 wide gets 2 + 1 = 3 columns with rays at 0.325, 0.975 and 1.625 from its low edge;
    // the last one falls beyond the box.
    p.width = cellsAcross(size.x) + 1;
    p.depth = cellsAcross(size.z) + 1;
    p.heights.assign(size_t(p.width) * size_t(p.depth), kNoRoof);
    bool found = false;
    for (int row = 0; row < p.depth; ++row)
      for (int col = 0; col < p.width; ++col) {
        // The ray starts 2 units above the box at the square's centre; with a length of size.y + 4
        // it ends 2 units below the bottom.
        const glm::vec3 origin(lo.x + (float(col) + 0.5f) * Cell, hi.y + 2.0f,
                               lo.z + (float(row) + 0.5f) * Cell);
        float best = kNoRoof;
        for (Collider* c : solid) {
          RaycastHit hit;
          // A normal.y above 0.25 accepts slopes up to about 75 degrees and rejects walls and
          // undersides.
          if (c->raycast(origin, {0.0f, -1.0f, 0.0f}, hit, size.y + 4.0f) && hit.normal.y > 0.25f)
            best = std::max(best, hit.point.y);
        }
        p.heights[size_t(row) * size_t(p.width) + size_t(col)] = best;
        found = found || best != kNoRoof;
      }
    // A building without a single roof hit is dropped, so BuildingCount does not include it.
    if (found) addPatch(std::move(p));
  }
  buildBuckets();
}

void WinterSnowRoofMask::addPatch(Patch p) {
  const glm::vec3 lo = p.bounds.min(), hi = p.bounds.max();
  Probe q;
  q.minX = lo.x;
  q.minZ = lo.z;
  q.endX = lo.x + float(p.width) * Cell;
  q.endZ = lo.z + float(p.depth) * Cell;
  q.lowY = lo.y - 2.0f;
  // Contains accepts points up to 0.15 above a roof, so the 0.2 here leaves room for a roof at the
  // very top of the box.
  q.highY = hi.y + 0.2f;
  q.width = p.width;
  q.depth = p.depth;
  // The offset is the array's size before this patch's heights are appended, so it must be read
  // first.
  q.firstHeight = static_cast<int>(heights_.size());
  heights_.insert(heights_.end(), p.heights.begin(), p.heights.end());
  probes_.push_back(q);
  patches_.push_back(std::move(p));
}

void WinterSnowRoofMask::buildBuckets() {
  bucketStart_.clear();
  bucketProbes_.clear();
  // Contains takes zero squares as "no roofs", so this has to be set before the early return.
  bucketsX_ = bucketsZ_ = 0;
  if (probes_.empty()) return;
  float x0 = probes_[0].minX, z0 = probes_[0].minZ, x1 = probes_[0].endX, z1 = probes_[0].endZ;
  for (const Probe& q : probes_) {
    x0 = std::min(x0, q.minX);
    z0 = std::min(z0, q.minZ);
    x1 = std::max(x1, q.endX);
    z1 = std::max(z1, q.endZ);
  }
  // Squares of at least 2 units, at most 256 along a side: most squares meet one patch or none.
  const float size = std::max({2.0f, (x1 - x0) / 256.0f, (z1 - z0) / 256.0f});
  bucketScale_ = 1.0f / size;
  bucketMinX_ = x0;
  bucketMinZ_ = z0;
  // The + 1 gives the far edge a square of its own: a span of 10 units with 2-unit squares ends at
  // index 5 and needs 6 squares.
  bucketsX_ = static_cast<int>((x1 - x0) * bucketScale_) + 1;
  bucketsZ_ = static_cast<int>((z1 - z0) * bucketScale_) + 1;
  std::vector<std::vector<int>> lists(size_t(bucketsX_) * size_t(bucketsZ_));
  // The same arithmetic as the query's, and it is monotonic, so a point inside a footprint
  // always lands in one of the squares listed for it.
  auto bucketX = [&](float x) {
    // The slack added below can push an index to -1 or past the end, so it is clamped to the grid.
    return std::clamp(int(std::floor((x - x0) * bucketScale_)), 0, bucketsX_ - 1);
  };
  auto bucketZ = [&](float z) {
    return std::clamp(int(std::floor((z - z0) * bucketScale_)), 0, bucketsZ_ - 1);
  };
  for (int i = 0; i < int(probes_.size()); ++i) {
    const Probe& q = probes_[size_t(i)];
    // A centimetre of slack: the cell test divides where the footprint's end was multiplied.
    for (int bz = bucketZ(q.minZ - 0.01f); bz <= bucketZ(q.endZ + 0.01f); ++bz)
      for (int bx = bucketX(q.minX - 0.01f); bx <= bucketX(q.endX + 0.01f); ++bx)
        lists[size_t(bz) * size_t(bucketsX_) + size_t(bx)].push_back(i);
  }
  // The lists are packed end to end. Lists {0}, {}, {0, 1} become starts 0, 1, 1, 3 and probes 0,
  // 0, 1; equal neighbouring starts mean an empty square.
  bucketStart_.reserve(lists.size() + 1);
  for (auto& l : lists) {
    bucketStart_.push_back(static_cast<int>(bucketProbes_.size()));
    bucketProbes_.insert(bucketProbes_.end(), l.begin(), l.end());
  }
  // This closing offset lets Contains read b + 1 for the last square too.
  bucketStart_.push_back(static_cast<int>(bucketProbes_.size()));
}

bool WinterSnowRoofMask::Contains(glm::vec3 p) const {
  if (bucketsX_ == 0) return false;
  // Comparisons on the unfloored quotients stand in for floor (a libm call on this target):
  // floor(v) < 0 exactly when v < 0, and floor(v) >= n exactly when v >= n.
  const float fx = (p.x - bucketMinX_) * bucketScale_, fz = (p.z - bucketMinZ_) * bucketScale_;
  // Written as a negated "inside" test so that NaN coordinates are rejected as well, before the
  // casts to int, which would be undefined for them.
  if (!(fx >= 0.0f && fz >= 0.0f && fx < float(bucketsX_) && fz < float(bucketsZ_))) return false;
  const size_t b = size_t(int(fz)) * size_t(bucketsX_) + size_t(int(fx));
  for (int k = bucketStart_[b], end = bucketStart_[b + 1]; k < end; ++k) {
    const Probe& q = probes_[size_t(bucketProbes_[size_t(k)])];
    if (p.y < q.lowY || p.y > q.highY) continue;
    const float col = (p.x - q.minX) / Cell, row = (p.z - q.minZ) / Cell;
    if (!(col >= 0.0f && row >= 0.0f && col < float(q.width) && row < float(q.depth))) continue;
    // Squares without a roof hold minus infinity, so this fails for them. With a roof at 3.0, a
    // point at 3.1 counts as under it and one at 3.2 does not; a later patch may still cover it.
    if (p.y < heights_[size_t(q.firstHeight) + size_t(row) * size_t(q.width) + size_t(col)] + 0.15f)
      return true;
  }
  return false;
}

}  // namespace yolka
