#pragma once
// The objective marker's way through the night: an ordered list of stops, and
// the marker pointed at the first one the player has not reached. A stop is
// passed when the player comes within `reach` metres of it or when it is gone
// or hidden (a picked mushroom, a gate that opened); after the last stop the
// marker has no target and goes away. Without a marker it is only a route.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/Waypoint.h"

namespace yolka {

class ObjectiveTrail : public Component {
  YOLKA_COMPONENT(ObjectiveTrail)
 public:
  Ref<Waypoint> marker;
  Ref<Transform> player;
  std::vector<Ref<GameObject>> stops;
  float reach = 3.0f;

  // The index of the stop the marker points at; stops.size() once all are passed.
  int current() const { return next_; }

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  void advance();
  int next_ = 0;
};

}  // namespace yolka
