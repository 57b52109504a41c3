/*
 * Adds straight to the story controller's bars; a hunger refill goes to barGolod and never itself
 * starts over-feeding.
 */
#include "game/common/NightBars.h"

#include "engine/ui/Graphic.h"
#include "game/story/GameController.h"

namespace yolka::night {

void refillHunger(float amount) {
  GameController::instance().barGolod->addFill(amount);
}
void refillThirst(float amount) {
  GameController::instance().barZhazhda->addFill(amount);
}

}  // namespace yolka::night
