#include "game/story/GameController.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/economy/InitDeal.h"
#include "game/story/BumkoAI.h"
#include "game/story/Ghost.h"
#include "game/story/ToiletController.h"

namespace yolka {

void GameController::startGame() {
  slozhnost = keys::difficulty();
  if (slozhnost >= 0 && slozhnost <= 4) {
    speed = kDifficulty[slozhnost].speed;
    x = kDifficulty[slozhnost].x;
  }
  // No guard against a second call: the scene decides whether the start trigger
  // can be entered twice, and then both pairs of routines run.
  startRoutine(interstitials());
  startRoutine(tick());
}

Routine GameController::tick() {
  // A missing creature, toilet or ghost ends the pass by throwing, which ends
  // the routine too: the bars stop rather than drain on half a scene.
  while (true) {
    co_await wait(1.0f);
    const float drain = kDrainPerTick * x;

    AI::instance().nav->speed = y * speed;  // y of the previous pass

    const bool onToilet = ToiletController::instance().sret;
    if (perekorm && !onToilet) {
      barGolod2->addFill(-drain);
      if (barGolod2->fill() <= 0.0f) {
        perekorm = false;
        golodObj->setActive(true);
        peregolodObj->setActive(false);
      }
    }
    if (!perekorm && !onToilet) drainHunger();

    barZhazhda->addFill(-drain);
    const float thirst = barZhazhda->fill();
    Prefs::setFloat(keys::kZhazhda, thirst);

    Ghost& ghost = *ghostScript;
    if (thirst > 0.0f) {
      ghost.flyingRadius = ghost.attackRadius = kGhostCalmRadius;
      ghost.ghostSpeed = kGhostCalmSpeed;
    } else {
      ghost.flyingRadius = ghost.attackRadius = kGhostThirstyRadius;
      ghost.ghostSpeed = slozhnost <= 2 ? kGhostThirstySpeed : kGhostThirstySpeedHard;
    }

    // The hunger button follows barGolod even while over-feeding, when it is full.
    adButtonG->setActive(barGolod->fill() <= kAdButtonThreshold);
    adButtonZh->setActive(thirst <= kAdButtonThreshold);
  }
}

void GameController::drainHunger() {
  barGolod->addFill(-kDrainPerTick * x);
  const float f = barGolod->fill();
  // At exactly 0.5 y keeps its value.
  if (f > 0.5f) y = 1.0f;
  if (f < 0.5f) y = 1.3f;
  if (f < 0.25f) y = 1.5f;
  if (f == 0.0f && slozhnost != 0) AI::instance().deathPlayer();
}

Routine GameController::interstitials() {
  while (true) {
    co_await wait(kInterstitialPeriod);
    InitDeal::instance().ShowInterAds();
  }
}

void GameController::addGolod() {
  if (perekorm) {
    barGolod2->addFill(kFeed);
    if (barGolod2->fill() >= 1.0f) kt_Finish->setActive(true);  // nothing hides it again
  } else {
    barGolod->addFill(kFeed);
  }
  audBumko->play();
  // Runs during over-feeding too, where it changes nothing.
  if (barGolod->fill() >= 1.0f) {
    perekorm = true;
    golodObj->setActive(false);
    peregolodObj->setActive(true);
  }
}

void GameController::addZhazhda() {
  barZhazhda->addFill(kDrink);
  audDovan->play();
}

void GameController::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("barGolod", barGolod);
  v.field("barGolod2", barGolod2);
  v.field("barZhazhda", barZhazhda);
  v.field("golodObj", golodObj);
  v.field("peregolodObj", peregolodObj);
  v.field("audBumko", audBumko);
  v.field("audDovan", audDovan);
  v.field("ghostScript", ghostScript);
  v.field("perekorm", perekorm);
  v.field("speed", speed);
  v.field("slozhnost", slozhnost);
  v.field("x", x);
  v.field("y", y);
  v.field("kt_Finish", kt_Finish);
  v.field("adButtonG", adButtonG);
  v.field("adButtonZh", adButtonZh);
  v.op("startGame", this, &GameController::startGame);
  v.op("addGolod", this, &GameController::addGolod);
  v.op("addZhazhda", this, &GameController::addZhazhda);
}

}  // namespace yolka
