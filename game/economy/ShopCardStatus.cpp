/*
 * Polls the shop's public fields in each late update and turns them into a text key per card, so
 * the shop never has to announce a change.
 */
#include "game/economy/ShopCardStatus.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/localization/Localization.h"

namespace yolka {

const char* ShopCardStatus::statusKey(int index) const {
  const ShopManager& s = *shop;
  const auto k = static_cast<size_t>(index);
  // The order decides: a worn skin is also owned, yet reads as worn. At cost 100, a balance of 99
  // gives "short" and 100 gives "buy".
  if (index == s.currSkin) return "shop.status.worn";
  if (k < s.buyCheker.size() && s.buyCheker[k]) return "shop.status.owned";
  if (k < s.cost.size() && s.money < s.cost[k]) return "shop.status.short";
  return "shop.status.buy";
}

void ShopCardStatus::lateUpdate() {
  // New entries start as null, which matches no key, so each label is written on its first pass.
  shown_.resize(lines.size(), nullptr);
  for (size_t k = 0; k < lines.size(); ++k) {
    const char* key = statusKey(static_cast<int>(k));
    // This compares addresses, not text; it works because statusKey returns each literal from one
    // single place.
    if (shown_[k] == key) continue;  // a text only when the card's standing changes
    shown_[k] = key;
    TextLocalization& l = *lines[k];
    l.Key(key);
    if (Localization::Instance()) l.Apply(Localization::Find(key));
  }
}

void ShopCardStatus::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("shop", shop);
  v.field("lines", lines);
}

}  // namespace yolka
