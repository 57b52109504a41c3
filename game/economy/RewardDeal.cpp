/*
 * Pays for a rewarded video in two steps: the button's call shows the video and registers this
 * object as listener, and the closed event later grants the rewards. The three flags are tested
 * independently, so one video can pay several.
 */
#include "game/economy/RewardDeal.h"

#include "engine/ads/Ads.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/common/NightBars.h"
#include "game/economy/ShopManager.h"

namespace yolka {

void RewardDeal::ShowRewardAds() {
  Ads& ads = runtime().module<Ads>();
  // With no video loaded, the previous listener also stays registered.
  if (!ads.isLoaded(Ads::REWARDED_VIDEO)) return;
  ads.show(Ads::REWARDED_VIDEO);
  ads.setRewardedVideoCallbacks(this);
}

void RewardDeal::onRewardedVideoClosed(bool) {
  // Closing early still pays: the watched flag is not consulted.
  if (golod) night::refillHunger(kBarRefill);
  if (zhazhda) night::refillThirst(kBarRefill);
  if (SHOP) ShopManager::instance().reward();
}

void RewardDeal::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("golod", golod);
  v.field("zhazhda", zhazhda);
  v.field("SHOP", SHOP);
  v.op("ShowRewardAds", this, &RewardDeal::ShowRewardAds);
}

}  // namespace yolka
