/*
 * Shows one model of the list, chosen by the stored skin index, at start and again on each
 * SkinUpdate call.
 */
#include "game/economy/SkinsChek.h"

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/economy/Indexing.h"

namespace yolka {

void SkinsChek::start() {
  const int skin = Prefs::getInt(keys::kSkin, keys::kSkinDefault);
  hideAll();
  show(skin);
}

void SkinsChek::SkinUpdate() {
  // Hiding comes first; after show() it would switch off the chosen model too.
  hideAll();
  show(Prefs::getInt(keys::kSkin, keys::kSkinDefault));
}

void SkinsChek::hideAll() {
  for (auto& s : skins) s->setActive(false);
}

void SkinsChek::show(int skin) {
  entry(skins, skin, "skins")->setActive(true);
}

void SkinsChek::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("skins", skins);
  v.op("SkinUpdate", this, &SkinsChek::SkinUpdate);
}

}  // namespace yolka
