/*
 * Configures and starts the Ads module, then registers this component for rewarded-video events.
 */
#include "game/economy/InitializationAds.h"

#include "engine/ads/Ads.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void InitializationAds::start() {
  Ads& ads = runtime().module<Ads>();
  // Passed before initialize(), so the testing choice is already made when the SDK starts.
  ads.setTesting(testingMode);
  ads.muteVideosIfCallsMuted(true);
  ads.initialize(APP_KEY, Ads::INTERSTITIAL | Ads::REWARDED_VIDEO);
  ads.setRewardedVideoCallbacks(this);
}

void InitializationAds::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("testingMode", testingMode);
  v.readOnly("APP_KEY", [this] { return Value::string(APP_KEY.empty() ? "" : "(set)"); });
}

}  // namespace yolka
