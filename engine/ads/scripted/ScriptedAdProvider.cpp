/*
 * Requests from the game are appended to calls and answered at once from the public script fields,
 * with no clock involved. show() asks isLoaded() first, then posts the events of the chosen
 * outcome. A Held video posts only Shown and sets holding_, which makes every ad type read as not
 * loaded. finish() clears that flag and ends the video through the same close() as the immediate
 * outcomes.
 */
#include "engine/ads/scripted/ScriptedAdProvider.h"

namespace yolka {

using Kind = RewardedVideoEvent::Kind;

void ScriptedAdProvider::setTesting(bool on) {
  calls.push_back(std::string("setTesting(") + (on ? "1)" : "0)"));
}

void ScriptedAdProvider::muteVideosIfCallsMuted(bool on) {
  calls.push_back(std::string("muteVideosIfCallsMuted(") + (on ? "1)" : "0)"));
}

void ScriptedAdProvider::initialize(const std::string& appKey, int adTypes) {
  key_ = appKey;
  calls.push_back("initialize(" + std::to_string(adTypes) + ")");
  // Every bit of REWARDED_VIDEO must be in the mask; a partial overlap announces nothing.
  if (announceLoaded && rewardedReady && (adTypes & Ads::REWARDED_VIDEO) == Ads::REWARDED_VIDEO)
    post(RewardedVideoEvent::of(Kind::Loaded, false));
}

bool ScriptedAdProvider::isLoaded(int adTypes) const {
  if (holding_) return false;  // one advert on screen at a time
  if (adTypes == Ads::REWARDED_VIDEO) return rewardedReady;
  if (adTypes == Ads::INTERSTITIAL) return interstitialReady;
  return false;
}

bool ScriptedAdProvider::show(int adTypes) {
  calls.push_back("show(" + std::to_string(adTypes) + ")");
  // The call is already logged, so shows() counts refused attempts too.
  if (!isLoaded(adTypes)) return false;
  if (adTypes != Ads::REWARDED_VIDEO) return true;  // interstitials raise no rewarded-video events
  switch (outcome) {
    case Outcome::Watched:
      post(RewardedVideoEvent::of(Kind::Shown));
      close(true);
      break;
    case Outcome::ClosedEarly:
      post(RewardedVideoEvent::of(Kind::Shown));
      close(false);
      break;
    case Outcome::ShowFailed:
      post(RewardedVideoEvent::of(Kind::ShowFailed));
      return false;
    case Outcome::Held:
      post(RewardedVideoEvent::of(Kind::Shown));
      holding_ = true;
      break;
  }
  return true;
}

void ScriptedAdProvider::finish(bool watched) {
  // With no video held, a stray or second call posts nothing.
  if (!holding_) return;
  holding_ = false;
  close(watched);
}

void ScriptedAdProvider::close(bool watched) {
  // The reward event goes out before Closed, which carries the same watched flag.
  if (watched) post(RewardedVideoEvent::finished(rewardAmount, rewardName));
  post(RewardedVideoEvent::of(Kind::Closed, watched));
}

int ScriptedAdProvider::shows(int adType) const {
  const std::string s = "show(" + std::to_string(adType) + ")";
  int n = 0;
  for (auto& c : calls) n += c == s;
  return n;
}

}  // namespace yolka
