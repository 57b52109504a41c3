/*
 * Sets the agent's stopping distance every frame according to whether a touch would kill now.
 */
#include "game/story/BumkoStandOff.h"

#include "engine/core/Reflect.h"
#include "game/story/GameController.h"

namespace yolka {

bool BumkoStandOff::killsOnContact() const {
  const GameController* story = GameController::tryInstance();
  // With no story controller this is false, so he keeps bodyDistance.
  return story && story->slozhnost != 0 && !ai->isLay && !ai->surv;
}

void BumkoStandOff::update() {
  agent->stoppingDistance = killsOnContact() ? reachDistance : bodyDistance;
}

void BumkoStandOff::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("ai", ai);
  v.field("agent", agent);
  v.field("reachDistance", reachDistance);
  v.field("bodyDistance", bodyDistance);
}

}  // namespace yolka
