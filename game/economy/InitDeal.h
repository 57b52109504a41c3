#pragma once
// The interstitial placement. The story controller, the advert trigger and the
// pause menu show interstitials only through InitDeal::instance().

#include "engine/core/Component.h"
#include "engine/core/Shared.h"

namespace yolka {

class InitDeal final : public Component, public Shared<InitDeal> {
  YOLKA_COMPONENT(InitDeal)
 public:
  // Asks the SDK for an interstitial. No readiness check: with none ready nothing happens.
  void ShowInterAds();

  void reflect(Visitor& v) override;
};

}  // namespace yolka
