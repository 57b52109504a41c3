#pragma once
// A rewarded-video placement behind one button. When its video closes (watched
// or not) it grants what it is set up for: +0.2 hunger, +0.2 thirst, 100 coins.

#include "engine/core/Component.h"
#include "engine/core/Shared.h"
#include "game/economy/VideoEventLog.h"

namespace yolka {

class RewardDeal final : public Component, public Shared<RewardDeal>, public VideoEventLog {
  YOLKA_COMPONENT(RewardDeal)
 public:
  static constexpr float kBarRefill = 0.2f;

  bool golod = false;    // the story controller's hunger bar
  bool zhazhda = false;  // the story controller's thirst bar
  bool SHOP = false;     // the shop's advert reward

  // Bound to the button. Shows a video only when one is loaded, then takes its events.
  void ShowRewardAds();
  void reflect(Visitor& v) override;

  void onRewardedVideoClosed(bool finished) override;
};

}  // namespace yolka
