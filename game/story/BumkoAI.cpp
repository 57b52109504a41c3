#include "game/story/BumkoAI.h"

#include <glm/geometric.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/common/HiddenPlayer.h"
#include "game/common/SurvivalGame.h"
#include "game/story/BumkoDeath.h"
#include "game/story/BumkoVoice.h"
#include "game/story/DeathUnderWay.h"
#include "game/story/Dropping.h"
#include "game/story/GameController.h"

namespace yolka {

void AI::start() {
  // Room for the timed steps a night stacks up: a knock-down allocates nothing (survival's are never
  // knocked down, and many).
  if (!surv) pending_.reserve(8);
  nav = gameObject().get<NavMeshAgent>();
  player = runtime().findWithTag("cont");
  player1 = runtime().findWithTag("Player1");
  if (surv) {
    // Spawned behind the death panel, it still heads for where the player fell.
    if (!player) player = findTaggedEvenHidden(runtime(), "cont");
    if (!player1) player1 = findTaggedEvenHidden(runtime(), "Player1");
    deathUI = survival::deathPanel();
    screamer = survival::deathScreamer();
  }
}

void AI::onEnable() {
  // Back from the toilet (or any other hiding): pick the timed steps up again.
  // A component that was only disabled kept its routines; start afresh all the same.
  stopAllRoutines();
  const std::vector<Pending> resumed = pending_;
  for (const Pending& p : resumed) startRoutine(runAt(p));
}

void AI::update() {
  if (otrav) {
    nav->setDestination(toilet->position());
    return;
  }
  const glm::vec3 target = player1->transform().position();
  dist = glm::distance(target, transform().position());
  // Hysteresis: on below distPirozhok, off beyond 25, unchanged between.
  if (dist < distPirozhok) pirogAnimator->setBool("pirog", true);
  if (dist > kPirogOffDistance) pirogAnimator->setBool("pirog", false);
  nav->setDestination(target);
}

void AI::onTriggerEnter(Collider& other) {
  GameObject& thing = other.gameObject();

  if (thing.compareTag("Player1")) {
    // Without a story controller (survival) the snowman component does the killing.
    const GameController* story = GameController::tryInstance();
    if (story && story->slozhnost != 0 && !isLay) deathPlayer();
  }

  if (surv) return;

  if (thing.compareTag("kamen")) {
    knockDown();
    GameController::instance().addGolod();
    disableBoxCollider(thing);
  } else if (thing.compareTag("mug") || thing.compareTag("kaka")) {
    if (thing.compareTag("kaka")) {
      kakashkaTrigger* dropping = thing.get<kakashkaTrigger>();
      if (!dropping) throw MissingReferenceError("missing component kakashkaTrigger on " + thing.path());
      dropping->Nastup();
    } else if (++chaiCount == kMugsToGrow) {
      grow(kMugScale, kMugPitch);
    }
    knockDown();
    disableBoxCollider(thing);
  } else if (thing.compareTag("ogurez")) {
    if (++ogurCount == kCucumbersToGrow) schedule(3.0f, Step::Grow);
    otrav = true;
    audPerd->play();
    nav->speed *= 2.0f;  // until the controller's next tick sets the speed again
    // The cucumber stays where it fell, without its collider.
    runtime().destroy(other);
  }
}

void AI::knockDown() {
  anim->play("kick");
  voice->kickv();
  YarelVoice::instance().audPlay();
  nav->isStopped = true;
  isLay = true;
  // Every hit runs its own getup, so the oldest one still running ends the knock-down.
  schedule(kKnockDown, Step::GetUp);
}

void AI::grow(float scale, float pitch) {
  transform().setLocalScale(glm::vec3(scale));
  AudioSource* own = gameObject().get<AudioSource>();
  if (!own) throw MissingReferenceError("missing component AudioSource on " + gameObject().path());
  own->pitch = pitch;
  pirogAud->pitch = pitch;
}

void AI::disableBoxCollider(GameObject& thrown) {
  BoxCollider* box = thrown.get<BoxCollider>();
  if (!box) throw MissingReferenceError("missing component BoxCollider on " + thrown.path());
  box->setEnabled(false);
}

void AI::deathPlayer() {
  // One end at a time: starvation ticks on every second and the ghost may touch too,
  // and each call would stack another screamer and death screen over the first.
  if (deathUnderWay(*player)) return;
  player->setActive(false);
  screamer->setActive(true);
  schedule(1.0f, Step::DeathScreen);
}

void AI::schedule(float delay, Step step) {
  const Pending p{nextPending_++, gameTime().time + delay, step};
  pending_.push_back(p);
  startRoutine(runAt(p));
}

Routine AI::runAt(Pending p) {
  co_await wait(static_cast<float>(p.due - gameTime().time));
  std::erase_if(pending_, [&](const Pending& q) { return q.id == p.id; });
  perform(p.step);
}

void AI::perform(Step step) {
  switch (step) {
    case Step::GetUp:
      isLay = false;
      nav->isStopped = false;
      voice->kick = false;
      break;
    case Step::Grow:
      grow(kCucumberScale, kCucumberPitch);
      break;
    case Step::DeathScreen:
      screamer->setActive(false);
      // A missing death chooser ends the sequence here, before the panel.
      randomDeath::instance().deathStart();
      schedule(2.0f, Step::DeathPanel);
      break;
    case Step::DeathPanel:
      deathUI->setActive(true);
      if (surv) survival::playerDied();
      break;
  }
}

void AI::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("pirogAnimator", pirogAnimator);
  v.field("dist", dist);
  v.field("distPirozhok", distPirozhok);
  v.optionalField("player1", player1);  // found by tag at start
  v.optionalField("player", player);
  v.field("anim", anim);
  v.field("voice", voice);
  v.optionalField("nav", nav);  // his own agent, taken at start
  v.field("deathUI", deathUI);
  v.field("screamer", screamer);
  v.field("otrav", otrav);
  v.field("toilet", toilet);
  v.field("audPerd", audPerd);
  v.field("isLay", isLay);
  v.field("surv", surv);
  v.field("ogurCount", ogurCount);
  v.field("chaiCount", chaiCount);
  v.field("pirogAud", pirogAud);
  v.op("deathPlayer", this, &AI::deathPlayer);
}

}  // namespace yolka
