/*
 * Drives the pie-survival game with three routines started together once the waypoints are
 * collected. Two of them top up creatures and pies to their caps and then wait, while the third
 * keeps raising the creature cap that the first one reads. The counters go up here before each
 * creation. addSCHET() adds a kill to the score here and to the one in deathSurvManager.
 */
#include "game/survival/swanSurvival.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/survival/deathSurvManager.h"

namespace yolka {

void swanSurvival::start() {
  collectWaypoints(runtime(), waypoint);
  startRoutine(spawnerBumko());
  startRoutine(spawnerPirog());
  startRoutine(sloshnNarast());
}

const Template& swanSurvival::pickCreature() {
  // The draw runs from 0 to 9: 0 to 8 give bumko, 9 gives dovan.
  return gameRandom().range(0, kTemplateDraws) < kBumkoDraws ? bumko : dovan;
}

// A failed creation ends the routine before its wait: that spawner stops for
// the rest of the game, with the counter already raised.
Routine swanSurvival::spawnerBumko() {
  while (true) {
    if (count < maxCount) {
      for (int k = 0; k < maxCount; ++k) {
        // Stops the refill at the cap: with count 1 and maxCount 3, two creatures are made and the
        // third pass breaks.
        if (count >= maxCount) break;
        ++count;
        GameObject& at = randomWaypoint(waypoint);
        const Template& t = pickCreature();
        // Comparing addresses tells which member was picked, so an unset template is reported by
        // its field name.
        spawnAt(runtime(), t, &t == &bumko ? "bumko" : "dovan", at);
      }
    }
    co_await wait(kSpawnPeriod);
  }
}

Routine swanSurvival::spawnerPirog() {
  while (true) {
    if (countP < maxCountP) {
      for (int k = 0; k < maxCountP; ++k) {
        if (countP >= maxCountP) break;
        ++countP;
        GameObject& at = randomWaypoint(waypoint);
        const int dx = gameRandom().range(kPieOffsetMin, kPieOffsetEnd);
        spawnAt(runtime(), pirog, "pirog", at, glm::vec3(float(dx), 0.0f, 0.0f));
      }
    }
    co_await wait(kSpawnPeriod);
  }
}

Routine swanSurvival::sloshnNarast() {
  while (true) {
    // The wait comes first, so the cap keeps its starting value for the first kRampPeriod seconds.
    co_await wait(kRampPeriod);
    ++maxCount;
  }
}

void swanSurvival::addSCHET() {
  ++schet;
  txt->text = std::to_string(schet);
  // The manager's score counts every kill; its label is written by its own calls.
  ++deathSurvManager::instance().schet;
}

void swanSurvival::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("waypoint", waypoint);
  v.readOnly("pirog", [this] { return Value::string(pirog.name); });
  v.readOnly("bumko", [this] { return Value::string(bumko.name); });
  v.readOnly("dovan", [this] { return Value::string(dovan.name); });
  v.field("count", count);
  v.field("maxCount", maxCount);
  v.field("countP", countP);
  v.field("maxCountP", maxCountP);
  v.field("txt", txt);
  v.field("schet", schet);
  v.op("addSCHET", this, &swanSurvival::addSCHET);
}

}  // namespace yolka
