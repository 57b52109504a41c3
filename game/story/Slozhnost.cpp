/*
 * Ties the drop-down to the stored difficulty: start shows the stored level and InputMenu writes a
 * new choice back.
 */
#include "game/story/Slozhnost.h"

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

void Slozhnost::start() {
  dropDown->setValue(keys::difficulty());
}

void Slozhnost::InputMenu(int value) {
  // A rejected value leaves the stored level as it was.
  if (value < 0 || value >= kLevels) return;
  Prefs::setInt(keys::kSl, value);
}

void Slozhnost::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("slozh_index", slozh_index);
  v.field("dropDown", dropDown);
  v.op("InputMenu", this, &Slozhnost::InputMenu);
}

}  // namespace yolka
