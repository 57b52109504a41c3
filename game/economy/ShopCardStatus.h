#pragma once
// ShopCardStatus: one line on each skin's card saying where it stands: worn,
// owned (a tap puts it on), for sale (a tap buys it), or not enough coins for it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/ShopManager.h"
#include "game/localization/TextLocalization.h"

namespace yolka {

class ShopCardStatus final : public Component {
  YOLKA_COMPONENT(ShopCardStatus)
 public:
  Ref<ShopManager> shop;
  std::vector<Ref<TextLocalization>> lines;  // one per card, in the shop's order

  // The text key card index shows now.
  const char* statusKey(int index) const;

  void lateUpdate() override;
  void reflect(Visitor& v) override;

 private:
  std::vector<const char*> shown_;
};

}  // namespace yolka
