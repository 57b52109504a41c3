/*
 * Each frame sends the current waypoint's position to the agent, stores the distance left, and
 * picks a new index once that distance is short enough. changeWayp spaces the picks: a pick clears
 * it and the next frame only sets it again, which keeps picks out of consecutive frames even when
 * the new target is already close.
 */
#include "game/story/AI_Pechka.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void AI_Pechka::update() {
  if (waypoint_index < 0 || waypoint_index >= int(waypoints.size())) {
    warnOnce("waypoint_index is outside waypoints; the walker stands");
    return;
  }
  const glm::vec3 target = waypoints[size_t(waypoint_index)]->transform().position();
  nav->setDestination(target);
  distCurrWayp = glm::distance(transform().position(), target);
  if (distCurrWayp < kArriveDistance && changeWayp) {
    changeWayp = false;
    pickWaypoint();
    return;
  }
  changeWayp = true;
}

void AI_Pechka::pickWaypoint() {
  const int n = int(waypoints.size());
  // A draw can only end when some index differs from waypoint_last.
  const bool another = n >= 2 || (n == 1 && waypoint_last != 0);
  if (!another) {
    warnOnce("no waypoint other than waypoint_last to pick; the walker keeps its target");
    return;
  }
  // With three waypoints and waypoint_last at 0, a 0 is drawn again and a 1 or 2 is kept.
  do {
    waypoint_index = gameRandom().range(0, n);
  } while (waypoint_index == waypoint_last);
}

// Both warnings share warned_, so whichever comes first silences the other.
void AI_Pechka::warnOnce(const char* what) {
  // update runs every frame: say it once.
  if (!warned_) logWarning("AI_Pechka on " + gameObject().path() + ": " + what);
  warned_ = true;
}

void AI_Pechka::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("waypoints", waypoints);
  v.field("waypoint_index", waypoint_index);
  v.field("distCurrWayp", distCurrWayp);
  v.field("waypoint_last", waypoint_last);
  v.field("changeWayp", changeWayp);
  v.field("nav", nav);
}

}  // namespace yolka
