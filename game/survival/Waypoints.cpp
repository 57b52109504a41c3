#include "game/survival/Waypoints.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"

namespace yolka {

void collectWaypoints(Runtime& rt, std::vector<Ref<GameObject>>& out) {
  std::vector<GameObject*> found;
  rt.findAllWithTag("waypoint", found);
  out.clear();
  for (GameObject* o : found) out.emplace_back(*o);
}

GameObject& randomWaypoint(const std::vector<Ref<GameObject>>& points) {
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
