/*
 * Searches the scene by tag, then places one copy of the template at each object found.
 */
#include "game/household/spawnGrib.h"

#include <stdexcept>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace yolka {

void spawnGrib::start() {
  std::vector<GameObject*> found;
  runtime().findAllWithTag("waypoint", found);
  // Replaces whatever the scene data put in the list.
  waypoint.assign(found.begin(), found.end());
  // An empty template throws even when the search found no waypoints.
  if (!drova) throw MissingReferenceError("missing reference drova (the template to spawn)");
  for (GameObject* w : found) runtime().instantiate(drova, w->transform().position());
}

void spawnGrib::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("waypoint", waypoint);
}

}  // namespace yolka
