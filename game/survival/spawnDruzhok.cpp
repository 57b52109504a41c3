#include "game/survival/spawnDruzhok.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/survival/Waypoints.h"

namespace yolka {

void spawnDruzhok::start() {
  collectWaypoints(runtime(), waypoint);
  startRoutine(spawnerBumko());
}

// A failed creation ends the routine before its wait: the spawner stops.
Routine spawnDruzhok::spawnerBumko() {
  while (true) {
    if (count < maxCount) {
      for (int k = 0; k < maxCount; ++k) {
        if (count >= maxCount) break;
        ++count;
        spawnAt(runtime(), druzhok, "druzhok", randomWaypoint(waypoint));
      }
    }
    co_await wait(kSpawnPeriod);
  }
}

void spawnDruzhok::addSCHET() {
  ++schet;
  txt->text = std::to_string(schet);
  // The countdown folds seconds above 60 into a minute at its next pass.
  timer->second += kCatchSeconds;
}

void spawnDruzhok::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("waypoint", waypoint);
  v.readOnly("druzhok", [this] { return Value::string(druzhok.name); });
  v.field("timer", timer);
  v.field("count", count);
  v.field("maxCount", maxCount);
  v.field("txt", txt);
  v.field("pirozhok", pirozhok);
  v.field("schet", schet);
  v.op("addSCHET", this, &spawnDruzhok::addSCHET);
}

}  // namespace yolka
