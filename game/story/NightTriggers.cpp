/*
 * Trigger volumes that pass the player's entry on to the night's systems: game controller, stove,
 * timer, player controls and adverts. Each handler first filters by tag, and none remembers having
 * fired, so every new entry repeats its effect.
 */
#include "game/story/NightTriggers.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/economy/InitDeal.h"
#include "game/household/Pechka.h"
#include "game/player/FirstPersonController.h"
#include "game/story/GameController.h"
#include "game/story/timerGame.h"

namespace yolka {

void gamestartscript::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // The two flags are independent, so one trigger can start the game, stock the stove or do both.
  // Each reference is used only when its flag is set.
  if (gcont) gamecontrol->startGame();
  // The stove's display follows at its next burn tick or the next log.
  if (gpech) pechka->drovaCount = kStartWood;
}

void gamestartscript::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("gamecontrol", gamecontrol);
  v.field("pechka", pechka);
  v.field("gcont", gcont);
  v.field("gpech", gpech);
}

void stopTimerTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Copies this trigger's own flag, so one set to false undoes what another set to true.
  timerGame::instance().stop = stop;
}

void stopTimerTrigger::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("stop", stop);
}

void stopControlTrig::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  controller->ControllerDontMove();
}

void stopControlTrig::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("controller", controller);
}

void InitTrigger::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  InitDeal::instance().ShowInterAds();
}

void stopGameTrigger::onTriggerEnter(Collider& other) {
  // This one answers to "Player1", so an object tagged "Player" does not finish the game.
  if (!other.gameObject().compareTag("Player1")) return;
  timerGame::instance().finishGame();
}

}  // namespace yolka
