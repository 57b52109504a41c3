/*
 * Switches on one object of the death list, either drawn at random or at the fixed ghost index;
 * both ways go through the same bounds check.
 */
#include "game/story/BumkoDeath.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void randomDeath::deathStart() {
  show(static_cast<size_t>(gameRandom().range(0, static_cast<int>(death.size()))));
}

void randomDeath::deathStartDovan() {
  show(kGhostScreen);
}

void randomDeath::show(size_t index) {
  // kGhostScreen is 4, so the ghost needs five entries; with four this throws before any screen is
  // switched on.
  if (index >= death.size())
    throw MissingReferenceError("missing reference death[" + std::to_string(index) + "]: the list has " +
                                std::to_string(death.size()) + " entries");
  death[index]->setActive(true);
}

void randomDeath::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("death", death);
  v.op("deathStart", this, &randomDeath::deathStart);
  v.op("deathStartDovan", this, &randomDeath::deathStartDovan);
}

}  // namespace yolka
