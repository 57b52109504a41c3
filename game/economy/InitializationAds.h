#pragma once
// Starts the advertising SDK in each scene that carries it, and receives the
// rewarded-video events until a placement shows a video and takes them over.

#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Component.h"

namespace yolka {

class InitializationAds final : public Component, public RewardedVideoListener {
  YOLKA_COMPONENT(InitializationAds)
 public:
  bool testingMode = false;
  // A setting (YOLKA_ADS_APP_KEY), never written in the source. The console
  // shows only whether it is set.
  std::string APP_KEY = adsAppKey();

  void start() override;
  void reflect(Visitor& v) override;

  void onRewardedVideoLoaded(bool isPrecache) override;
  void onRewardedVideoFailedToLoad() override;
  void onRewardedVideoShowFailed() override;
  void onRewardedVideoShown() override;
  void onRewardedVideoClicked() override;
  void onRewardedVideoExpired() override;
};

}  // namespace yolka
