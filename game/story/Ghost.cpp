/*
 * Steers a separate flying body towards a moving target point. Each update first places that
 * point, on the player or at a random spot, and steer then turns the body part of the way and
 * moves it along its own forward axis. awake has to run first, since it creates the point and
 * finds the player.
 */
#include "game/story/Ghost.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

namespace {
// Look rotation along dir (a unit vector), world up as up. Straight up or down
// has no unique answer; pitch over the forward axis then, as an editor would.
glm::quat lookRotation(glm::vec3 dir) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // The cross product shrinks to zero as dir nears vertical, leaving no sideways axis to build a
  // rotation from.
  if (glm::length(glm::cross(dir, up)) < 1e-6f)
    return glm::quatLookAtLH(dir, glm::vec3(0.0f, 0.0f, dir.y > 0.0f ? -1.0f : 1.0f));
  return glm::quatLookAtLH(dir, up);
}

// Component-wise interpolation, normalised, along the shorter way round.
glm::quat lerpRotation(glm::quat a, glm::quat b, float t) {
  // q and -q are the same rotation; a negative dot product means the blend would take the long
  // way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}
}  // namespace

void Ghost::awake() {
  GameObject& target = runtime().createObject("Target", &transform());
  target.transform().setLocalPosition(glm::vec3(0.0f));
  ghostPoint = target;
  player = runtime().findWithTag("Player1");
}

void Ghost::update() {
  const float dt = gameTime().deltaTime;
  const glm::vec3 home = transform().position();
  const glm::vec3 target = player->transform().position();
  if (glm::distance(home, target) <= attackRadius) {
    ghostPoint->transform().setPosition(target);
  } else {
    // The timer stands still during a chase, so afterwards the point stays where the player was
    // last followed until the remaining time runs out. With nextPointTime (0, 0) a new point is
    // drawn every frame.
    if (timer <= 0.0f) {
      newWanderPoint();
      timer = gameRandom().range(nextPointTime.x, nextPointTime.y);
    }
    if (timer > 0.0f) timer -= dt;
  }
  steer(dt);
}

glm::vec3 Ghost::clipToBall(glm::vec3 p, float radius) {
  // Comparing squares also keeps a zero vector away from normalize. With radius 5, (5, 5, 5) has
  // length 8.66 and becomes about (2.89, 2.89, 2.89).
  if (glm::dot(p, p) > radius * radius) p = glm::normalize(p) * radius;
  return p;
}

void Ghost::newWanderPoint() {
  Random& r = gameRandom();
  const float x = r.range(-flyingRadius, flyingRadius);
  const float y = r.range(-flyingRadius, flyingRadius);
  const float z = r.range(-flyingRadius, flyingRadius);
  ghostPoint->transform().setLocalPosition(clipToBall({x, y, z}, flyingRadius));
}

void Ghost::steer(float dt) {
  Transform& body = ghost->transform();
  const glm::vec3 to = ghostPoint->transform().position() - body.position();
  const float len = glm::length(to);
  // On top of the target there is no direction, and dividing by a zero length would give NaN.
  const glm::quat look = len < 0.00001f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : lookRotation(to / len);
  // At rotationSpeed 1 a 0.02 s frame turns 2% of the way; the clamp keeps a long frame from
  // turning past the target.
  body.setRotation(lerpRotation(body.rotation(), look, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
  // Never stops: it circles and overshoots at the set speed.
  body.setPosition(body.position() + body.forward() * (ghostSpeed * dt));
}

void Ghost::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("ghostSpeed", ghostSpeed);
  v.field("rotationSpeed", rotationSpeed);
  v.field("flyingRadius", flyingRadius);
  v.field("attackRadius", attackRadius);
  v.field("nextPointTime", nextPointTime);
  v.field("ghost", ghost);
  v.field("timer", timer);
  v.field("ghostPoint", ghostPoint);
  v.field("player", player);
}

}  // namespace yolka
