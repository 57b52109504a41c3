/*
 * Gathers the scene's waypoints, draws one of them and creates template copies there. A missing
 * waypoint or an unset template surfaces as MissingReferenceError, thrown before anything is
 * created.
 */
#include "game/survival/Waypoints.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace yolka {

void collectWaypoints(Runtime& rt, std::vector<Ref<GameObject>>& out) {
  // Every spawned walker asks on its start: the search list is kept, and out sized once.
  static std::vector<GameObject*> found;
  found.clear();
  rt.findAllWithTag("waypoint", found);
  out.clear();
  out.reserve(found.size());
  for (GameObject* o : found) out.emplace_back(*o);
  found.clear();
}

GameObject& randomWaypoint(const std::vector<Ref<GameObject>>& points) {
  // The upper bound is exclusive: 4 points give 0 to 3. An empty list has size 0, so a draw of 0
  // already meets the check below and throws instead of indexing.
  const int k = gameRandom().range(0, int(points.size()));
  if (k >= int(points.size()))
    throw MissingReferenceError("no object tagged \"waypoint\" to spawn at (add waypoints to the scene)");
  return *points[size_t(k)];
}

GameObject& spawnAt(Runtime& rt, const Template& t, const char* field, const GameObject& point,
                    glm::vec3 offset) {
  if (!t) throw MissingReferenceError(std::string("template ") + field + " is not set");
  const Transform& at = point.transform();
  return rt.instantiate(t, at.position() + offset, at.rotation());
}

}  // namespace yolka
