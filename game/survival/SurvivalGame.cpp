/*
 * Passes survival calls on to two shared managers, so callers need neither class; a ghost's kill
 * both scores and frees its place under the creature cap.
 */
#include "game/common/SurvivalGame.h"

#include "game/survival/deathSurvManager.h"
#include "game/survival/swanSurvival.h"

namespace yolka::survival {

GameObject* deathPanel() {
  return deathSurvManager::instance().dpanel.get();
}
GameObject* deathScreamer() {
  return deathSurvManager::instance().dscream.get();
}
void playerDied() {
  deathSurvManager::instance().death();
}
void ghostKilled() {
  deathSurvManager::instance().addSchet();
  --swanSurvival::instance().count;
}

}  // namespace yolka::survival
