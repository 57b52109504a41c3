#pragma once
// A walker that roams between waypoints on a navigation agent. Within 5 m of its
// target it picks another one at random, never waypoint_last.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace yolka {

class AI_Pechka final : public Component {
  YOLKA_COMPONENT(AI_Pechka)
 public:
  static constexpr float kArriveDistance = 5.0f;

  std::vector<Ref<GameObject>> waypoints;
  int waypoint_index = 0;
  float distCurrWayp = 0.0f;
  int waypoint_last = 0;  // the index a new pick avoids; nothing changes it
  bool changeWayp = true;
  Ref<NavMeshAgent> nav;

  void update() override;
  void reflect(Visitor& v) override;

 private:
  void pickWaypoint();
  void warnOnce(const char* what);
  bool warned_ = false;
};

}  // namespace yolka
