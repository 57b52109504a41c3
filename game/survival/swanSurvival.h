#pragma once
// swanSurvival: runs the pie-survival game. It keeps creatures (Bumko nine
// times in ten, Dovan otherwise) and pies topped up at random waypoints, raises
// the creature cap by one every 10 s until the player dies, and counts the
// Bumko kills.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/core/Template.h"
#include "engine/ui/Graphic.h"
#include "game/survival/Waypoints.h"

namespace yolka {

class swanSurvival : public Component, public Shared<swanSurvival> {
  YOLKA_COMPONENT(swanSurvival)
 public:
  static constexpr float kSpawnPeriod = 5.0f;
  static constexpr float kRampPeriod = 10.0f;
  static constexpr int kTemplateDraws = 10;  // draws below kBumkoDraws take bumko
  static constexpr int kBumkoDraws = 9;
  static constexpr int kPieOffsetMin = -8;  // pies scatter along world x, -8..7
  static constexpr int kPieOffsetEnd = 8;

  std::vector<Ref<GameObject>> waypoint;  // replaced at start by every "waypoint"
  Template pirog;
  Template bumko;
  Template dovan;
  int count = 0;      // creatures spawned and not yet killed
  int maxCount = 1;   // creature cap; grows
  int countP = 0;     // pies spawned and not yet collected
  int maxCountP = 5;  // pie cap; fixed
  Ref<Text> txt;      // Bumko kills
  int schet = 0;

  void start() override;

  // One Bumko kill: the label here, and the survival manager's score.
  void addSCHET();

  void reflect(Visitor& v) override;

 private:
  Routine spawnerBumko();
  Routine spawnerPirog();
  Routine sloshnNarast();

  const Template& pickCreature();
};

}  // namespace yolka
