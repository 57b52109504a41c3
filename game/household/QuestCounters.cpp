#include "game/household/QuestCounters.h"

namespace yolka {

void ELECTRICAL::reflect(Visitor& v) {
  QuestCounter<ELECTRICAL>::reflect(v);
  v.field("el_finish", el_finish);
}

}  // namespace yolka
