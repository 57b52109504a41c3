/*
 * Walks an index along the stops at start and on each update, and points the marker at the stop it
 * rests on.
 */
#include "game/village/ObjectiveTrail.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace yolka {

void ObjectiveTrail::start() {
  advance();
}

void ObjectiveTrail::update() {
  advance();
}

void ObjectiveTrail::advance() {
  Transform* me = player.get();
  if (!me) return;  // the required-reference pass names what is missing
  // The index only grows, so a passed stop does not return, and one call may skip several: with
  // stops 0 and 1 hidden it goes straight to 2.
  while (next_ < int(stops.size())) {
    GameObject* stop = stops[size_t(next_)].get();
    if (stop && stop->activeInHierarchy() &&
        glm::distance(me->position(), stop->transform().position()) > reach)
      break;
    ++next_;
  }
  // The loop ends past the list or on a stop that resolved.
  Transform* want = next_ < int(stops.size()) ? &stops[size_t(next_)]->transform() : nullptr;
  if (Waypoint* way = marker.get(); way && way->target.get() != want) way->target = want;
}

void ObjectiveTrail::reflect(Visitor& v) {
  Component::reflect(v);
  v.optionalField("marker", marker);  // none: a route only (the plain autoplay bot's)
  v.field("player", player);
  v.field("stops", stops);
  v.field("reach", reach);
}

}  // namespace yolka
