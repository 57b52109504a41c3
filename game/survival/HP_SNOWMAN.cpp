/*
 * Turns trigger contacts into damage: a pie costs a hit point and the last one leads to die, while
 * the player's touch goes to the AI on the same object. die halts the creature, schedules its
 * removal and, in survival, reports the kill to the director and the money controller.
 */
#include "game/survival/HP_SNOWMAN.h"

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/economy/MoneyController.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoVoice.h"
#include "game/survival/swanSurvival.h"

namespace yolka {

namespace {
// The AI is required: a creature without one throws here with its path in the message.
AI& pursuerOf(GameObject& o) {
  AI* ai = o.get<AI>();
  if (!ai) throw MissingReferenceError("missing component AI on " + o.path());
  return *ai;
}
}  // namespace

void HP_SNOWMAN::onTriggerEnter(Collider& other) {
  GameObject& thing = other.gameObject();
  if (thing.compareTag("kamen")) {
    --hp;
    // A pie that does not kill stays where it fell.
    if (hp <= 0) die(thing);
  }
  // Alive or dying, a touch is the player's end.
  if (thing.compareTag("Player1")) pursuerOf(gameObject()).deathPlayer();
}

void HP_SNOWMAN::die(GameObject& pie) {
  pursuerOf(gameObject()).nav->isStopped = true;
  BoxCollider* box = gameObject().get<BoxCollider>();
  if (!box) throw MissingReferenceError("missing component BoxCollider on " + gameObject().path());
  box->setEnabled(false);
  anim->play("death");
  runtime().destroy(gameObject(), kRemoveAfter);
  voice->kickv();
  // die can run again if another pie lands in the 5 s before removal; dead keeps that from scoring
  // and paying twice.
  if (isSurv && !dead) {
    dead = true;
    YarelVoice::instance().audPlay();
    swanSurvival& director = swanSurvival::instance();
    director.addSCHET();
    --director.count;
    MoneyController::instance().updateMoneySurv();
  }
  runtime().destroy(pie);
}

void HP_SNOWMAN::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("hp", hp);
  v.field("voice", voice);
  v.field("dead", dead);
  v.field("isSurv", isSurv);
  v.field("anim", anim);
}

}  // namespace yolka
