#include "game/story/GhostTrig.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/HiddenPlayer.h"
#include "game/common/SurvivalGame.h"
#include "game/story/BumkoDeath.h"
#include "game/story/DeathUnderWay.h"
#include "game/story/GameController.h"

namespace yolka {

void GhostTrig::start() {
  // Survival ghosts are spawned: they find the player themselves and take the
  // survival game's screamer and death panel.
  if (!surv) return;
  player = findTaggedEvenHidden(runtime(), "cont");
  deathUI = survival::deathPanel();
  screamer = survival::deathScreamer();
}

void GhostTrig::onTriggerEnter(Collider& other) {
  GameObject& thing = other.gameObject();
  if (thing.compareTag("kamen")) {
    anim->play("rotate");
    // One death per ghost: later pies before it goes neither score nor free a place again.
    if (surv && !dying_) {
      dying_ = true;
      startRoutine(deathDovan());
    }
  } else if (thing.compareTag("mug")) {
    anim->play("rotate");
    // Survival has no story controller: there a mug only spins him.
    if (GameController* story = GameController::tryInstance()) story->addZhazhda();
  } else if (thing.compareTag("ogurez")) {
    anim->play("rotate");
    runtime().instantiate(kakaxa, kakaPoint->position(), kakaPoint->rotation());
  } else if (thing.compareTag("Player1")) {
    if (surv || GameController::instance().slozhnost != 0) kill();
  }
}

void GhostTrig::kill() {
  if (deathUnderWay(*player)) return;  // Bumko got there first: his screens stand
  player->setActive(false);
  screamer->setActive(true);
  startRoutine(deathTimer());
}

Routine GhostTrig::deathTimer() {
  co_await wait(1.0f);
  screamer->setActive(false);
  randomDeath::instance().deathStartDovan();
  co_await wait(2.0f);
  deathUI->setActive(true);
  if (surv) survival::playerDied();
}

Routine GhostTrig::deathDovan() {
  co_await wait(kDeathDelay);
  survival::ghostKilled();
  runtime().destroy(gameObject());
}

void GhostTrig::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("kakaPoint", kakaPoint);
  v.readOnly("kakaxa", [this] { return Value::string(kakaxa.name); });
  v.field("anim", anim);
  v.field("player", player);
  v.field("screamer", screamer);
  v.field("deathUI", deathUI);
  v.field("surv", surv);
}

}  // namespace yolka
