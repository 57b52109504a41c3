#pragma once
// AI_Druzhok: a walker of the walker game. It wanders between waypoints and
// is caught when the player walks into it: that scores, adds time to the
// countdown, pays, and shows the pie picture for a moment.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace yolka {

class AI_Druzhok : public Component {
  YOLKA_COMPONENT(AI_Druzhok)
 public:
  static constexpr float kArriveDistance = 5.0f;
  static constexpr float kRemoveAfter = 3.0f;

  AI_Druzhok();
  ~AI_Druzhok() override;

  std::vector<Ref<GameObject>> waypoints;  // replaced at start by every "waypoint"
  int waypoint_index = 0;
  float distCurrWayp = 0.0f;
  int waypoint_last = 0;     // a new pick avoids it; nothing changes it
  Ref<GameObject> deathObj;  // shown when caught
  Ref<Animator> anim;        // state "death"
  Ref<NavMeshAgent> nav;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  void reflect(Visitor& v) override;

 private:
  void randomizeWayp();
  void warnOnce(const char* what);
  Routine removal();

  bool changeWayp = true;  // a new target may be picked this frame
  bool warned_ = false;
};

}  // namespace yolka
