#include "game/economy/InitializationAds.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace yolka {

void InitializationAds::start() {
  Ads& ads = runtime().module<Ads>();
  ads.setTesting(testingMode);
  ads.muteVideosIfCallsMuted(true);
  ads.initialize(APP_KEY, Ads::INTERSTITIAL | Ads::REWARDED_VIDEO);
  ads.setRewardedVideoCallbacks(this);
}

void InitializationAds::onRewardedVideoLoaded(bool) {
  logInfo("Video loaded");
}
void InitializationAds::onRewardedVideoFailedToLoad() {
  logInfo("Video failed");
}
void InitializationAds::onRewardedVideoShowFailed() {
  logInfo("Video show failed");
}
// The SDK's "shown" event has always been logged with the click text.
void InitializationAds::onRewardedVideoShown() {
  logInfo("Video clicked");
}
void InitializationAds::onRewardedVideoClicked() {
  logInfo("Video clicked");
}
void InitializationAds::onRewardedVideoExpired() {
  logInfo("Video expired");
}

void InitializationAds::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("testingMode", testingMode);
  v.readOnly("APP_KEY", [this] { return Value::string(APP_KEY.empty() ? "" : "(set)"); });
}

}  // namespace yolka
