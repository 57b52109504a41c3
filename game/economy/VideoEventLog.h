#pragma once
// The rewarded-video events the advert components only write to the log, with
// the same lines in each. A component overrides the events it acts on.

#include "engine/ads/Ads.h"

namespace yolka {

class VideoEventLog : public RewardedVideoListener {
 public:
  void onRewardedVideoLoaded(bool isPrecache) override;
  void onRewardedVideoFailedToLoad() override;
  void onRewardedVideoShowFailed() override;
  void onRewardedVideoShown() override;
  void onRewardedVideoClicked() override;
  void onRewardedVideoExpired() override;
};

}  // namespace yolka
