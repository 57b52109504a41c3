#pragma once
// The scripted advertising provider: what tests and headless runs use. Each
// ad type is ready or not, and a rewarded video ends as the script says:
// watched to the end, closed early, failed to show, or held on screen until
// the test ends it with finish(). Nothing depends on time, so runs repeat.
//
//   auto& sdk = rt.emplaceModule<Ads>(rt, std::make_unique<ScriptedAdProvider>());
//   auto& script = *sdk.providerAs<ScriptedAdProvider>();
//   script.rewardedReady = false;

#include <string>
#include <vector>

#include "engine/ads/Ads.h"

namespace yolka {

class ScriptedAdProvider final : public AdProvider {
 public:
  enum class Outcome { Watched, ClosedEarly, ShowFailed, Held };

  bool interstitialReady = true;
  bool rewardedReady = true;
  Outcome outcome = Outcome::Watched;
  // Posts "loaded" for rewarded videos at initialisation, like a real SDK's cache.
  bool announceLoaded = true;
  double rewardAmount = 1.0;
  std::string rewardName = "reward";

  std::string_view name() const override { return "scripted"; }
  void setTesting(bool on) override;
  void muteVideosIfCallsMuted(bool on) override;
  void initialize(const std::string& appKey, int adTypes) override;
  bool isLoaded(int adTypes) const override;
  bool show(int adTypes) override;

  // Ends a held video (Outcome::Held): watched or closed early.
  void finish(bool watched);
  bool holding() const { return holding_; }
  // Posts any event, as the SDK would on its own (a load failure, an expiry, a click).
  void emit(RewardedVideoEvent e) { post(std::move(e)); }

  // What the game asked for, in order: "setTesting(1)", "initialize(131)", "show(3)" ...
  std::vector<std::string> calls;
  int shows(int adType) const;
  const std::string& lastKey() const { return key_; }

 private:
  void close(bool watched);

  std::string key_;
  bool holding_ = false;
};

}  // namespace yolka
