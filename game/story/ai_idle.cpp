/*
 * Measures the distance from the player to the figure every frame and switches the figure off or
 * on by it. The player is looked up once, at start; without one the figure keeps its state.
 */
#include "game/story/ai_idle.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void ai_idle::start() {
  player1 = runtime().findWithTag("Player");
}

void ai_idle::update() {
  // No figure set means nothing to measure, so this leaves without a warning.
  if (!monster) return;
  if (!player1) {
    // Said once: this runs every frame.
    if (!warned_)
      logWarning("ai_idle on " + gameObject().path() +
                 ": no object tagged \"Player\"; the figure stays as it is");
    warned_ = true;
    return;
  }
  dist = glm::distance(player1->transform().position(), monster->transform().position());
  if (dist < kShowDistance) monster->setActive(false);
  if (dist > kShowDistance) monster->setActive(true);
}

void ai_idle::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("dist", dist);
  v.optionalField("player1", player1);  // found by tag at start
  v.field("monster", monster);
}

}  // namespace yolka
