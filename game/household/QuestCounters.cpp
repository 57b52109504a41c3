/*
 * Adds the object ELECTRICAL shows on completion to the fields all counters reflect.
 */
#include "game/household/QuestCounters.h"

#include "engine/core/Reflect.h"

namespace yolka {

void ELECTRICAL::reflect(Visitor& v) {
  QuestCounter<ELECTRICAL>::reflect(v);
  v.field("el_finish", el_finish);
}

}  // namespace yolka
