/*
 * Passes interstitial requests on to the Ads module and exposes them as an operation callable by
 * name.
 */
#include "game/economy/InitDeal.h"

#include "engine/ads/Ads.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void InitDeal::ShowInterAds() {
  runtime().module<Ads>().show(Ads::INTERSTITIAL);
}

void InitDeal::reflect(Visitor& v) {
  Component::reflect(v);
  v.op("ShowInterAds", this, &InitDeal::ShowInterAds);
}

}  // namespace yolka
