/*
 * Chooses an ending from the stored difficulty and thirst, shows it and records it; the other
 * ending's record is left untouched.
 */
#include "game/household/Konzovka.h"

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

void Konzovka::start() {
  const float thirst = Prefs::getFloat(keys::kZhazhda, keys::kZhazhdaDefault);
  // A thirst of exactly 0.5 gives the bad ending.
  if (goodEnding(keys::difficulty(), thirst)) {
    good->setActive(true);
    Prefs::setInt(keys::end(1), 1);
  } else {
    bad->setActive(true);
    Prefs::setInt(keys::end(0), 1);
  }
}

void Konzovka::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("good", good);
  v.field("bad", bad);
}

}  // namespace yolka
