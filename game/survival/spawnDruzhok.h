#pragma once
// spawnDruzhok: keeps the walker game's walkers on the map (a fixed number,
// refilled every 5 s at random waypoints) and keeps the catch score; each catch
// also gives the countdown 5 more seconds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/core/Template.h"
#include "engine/ui/Graphic.h"
#include "game/story/TimerMiss.h"

namespace yolka {

class spawnDruzhok : public Component, public Shared<spawnDruzhok> {
  YOLKA_COMPONENT(spawnDruzhok)
 public:
  static constexpr float kSpawnPeriod = 5.0f;
  static constexpr float kCatchSeconds = 5.0f;

  std::vector<Ref<GameObject>> waypoint;  // replaced at start by every "waypoint"
  Template druzhok;
  Ref<TimerMiss> timer;      // the countdown
  int count = 0;             // walkers spawned and not yet caught
  int maxCount = 4;          // fixed
  Ref<Text> txt;             // catches
  Ref<GameObject> pirozhok;  // the pie picture shown after a catch
  int schet = 0;

  void start() override;

  // One catch: the score, its label and 5 s more on the countdown.
  void addSCHET();

  void reflect(Visitor& v) override;

 private:
  Routine spawnerBumko();
};

}  // namespace yolka
