/*
 * Sends a walker to one waypoint after another, drawing a new index once it is near enough. The
 * player's touch stops the agent, which also ends the steering in update; it then switches off the
 * walker's parts, reports the catch to the spawner and the money controller, and starts a routine
 * that removes the object later.
 */
#include "game/survival/AI_Druzhok.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SpareBuffers.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/economy/MoneyController.h"
#include "game/story/BumkoVoice.h"
#include "game/survival/Waypoints.h"
#include "game/survival/spawnDruzhok.h"

namespace yolka {

namespace {
// Throws with the component and object named instead of returning null, so callers can use the
// result directly.
template <class T>
T& part(GameObject& o) {
  T* c = o.get<T>();
  if (!c)
    throw MissingReferenceError("missing component " + std::string(T::staticTypeName()) + " on " + o.path());
  return *c;
}
}  // namespace

// Walkers spawn all game long: each fills its waypoint list into a kept buffer.
AI_Druzhok::AI_Druzhok() {
  detail::SpareBuffers<decltype(waypoints)>::take(waypoints);
}

AI_Druzhok::~AI_Druzhok() {
  detail::SpareBuffers<decltype(waypoints)>::keep(waypoints);
}

void AI_Druzhok::start() {
  collectWaypoints(runtime(), waypoints);
}

void AI_Druzhok::update() {
  // A catch sets this, so a caught walker gets no new destination while it waits for removal.
  if (nav->isStopped) return;
  // Catches an empty waypoint list as well as an index set beyond its end.
  if (waypoint_index < 0 || waypoint_index >= int(waypoints.size())) {
    warnOnce("waypoint_index is outside waypoints; the walker stands");
    return;
  }
  const glm::vec3 target = waypoints[size_t(waypoint_index)]->transform().position();
  nav->setDestination(target);
  distCurrWayp = glm::distance(transform().position(), target);
  // changeWayp blocks a second pick in the very next frame. If the new target is also within 5 m,
  // that frame takes the else branch and arms it again, so the next pick comes one frame later.
  if (distCurrWayp < kArriveDistance && changeWayp) {
    changeWayp = false;
    randomizeWayp();
  } else {
    changeWayp = true;
  }
}

void AI_Druzhok::randomizeWayp() {
  // With a single waypoint each draw gives 0, so the loop below could end only if waypoint_last
  // were something else.
  const int n = int(waypoints.size());
  // The draw can only end when some index differs from waypoint_last.
  if (!(n >= 2 || (n == 1 && waypoint_last != 0))) {
    warnOnce("no waypoint other than waypoint_last to pick; the walker keeps its target");
    return;
  }
  do {
    // Compared with waypoint_last, not with the current index, so the same target can be drawn
    // twice running.
    waypoint_index = gameRandom().range(0, n);
  } while (waypoint_index == waypoint_last);
}

void AI_Druzhok::warnOnce(const char* what) {
  // update runs every frame: say it once.
  if (!warned_) logWarning("AI_Druzhok on " + gameObject().path() + ": " + what);
  warned_ = true;
}

void AI_Druzhok::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player1")) return;
  GameObject& self = gameObject();
  nav->isStopped = true;
  anim->play("death");
  // Without its colliders it cannot be caught twice.
  part<BoxCollider>(self).setEnabled(false);
  part<CharacterController>(self).setEnabled(false);
  part<randomVoiceLizard>(self).setEnabled(false);
  part<AudioSource>(self).setEnabled(false);
  deathObj->setActive(true);
  spawnDruzhok& spawner = spawnDruzhok::instance();
  spawner.addSCHET();
  spawner.pirozhok->setActive(true);
  // Taken off at the catch, not at the removal 3 s later.
  --spawner.count;
  MoneyController::instance().updateMoneySurv();
  startRoutine(removal());
}

Routine AI_Druzhok::removal() {
  co_await wait(kRemoveAfter);
  // Hidden before the destroy, since this routine belongs to the object that goes.
  spawnDruzhok::instance().pirozhok->setActive(false);
  runtime().destroy(gameObject());
}

void AI_Druzhok::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("waypoints", waypoints);
  v.field("waypoint_index", waypoint_index);
  v.field("distCurrWayp", distCurrWayp);
  v.field("waypoint_last", waypoint_last);
  v.field("deathObj", deathObj);
  v.readOnly("changeWayp", [this] { return Value::boolean(changeWayp); });
  v.field("anim", anim);
  v.field("nav", nav);
}

}  // namespace yolka
