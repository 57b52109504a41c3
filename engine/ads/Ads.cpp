/*
 * Passes the game's advert calls to one provider and carries the provider's events back to one
 * receiver. A provider posts into queue_; frameBegin first lets it update, then hands the queue
 * out in order, so events posted during that update arrive in the same frame. The provider reaches
 * this module through a back pointer that is set in the constructor and cleared in the destructor.
 * Nothing loads or shows until initialize has been called.
 */
#include "engine/ads/Ads.h"

#include <cstdlib>

#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#ifndef YOLKA_ADS_APP_KEY
#define YOLKA_ADS_APP_KEY ""
#endif

namespace yolka {

std::string_view eventName(RewardedVideoEvent::Kind kind) {
  using K = RewardedVideoEvent::Kind;
  switch (kind) {
    case K::Loaded:
      return "loaded";
    case K::FailedToLoad:
      return "failed to load";
    case K::ShowFailed:
      return "show failed";
    case K::Shown:
      return "shown";
    case K::Clicked:
      return "clicked";
    case K::Closed:
      return "closed";
    case K::Finished:
      return "finished";
    case K::Expired:
      return "expired";
  }
  // Reached only by a value outside the enum. With no default case above, a compiler can warn when
  // a new Kind lacks a name.
  return "?";
}

void AdProvider::post(RewardedVideoEvent e) {
  // An event posted before the module has adopted the provider, or after it has let go, is
  // dropped.
  if (ads_) ads_->post(std::move(e));
}

Ads::Ads(Runtime& rt) : Ads(rt, std::make_unique<ScriptedAdProvider>()) {}

Ads::Ads(Runtime& rt, std::unique_ptr<AdProvider> provider) : rt_(rt), provider_(std::move(provider)) {
  if (!provider_) provider_ = std::make_unique<ScriptedAdProvider>();
  // Set before the module joins the runtime's systems, so the provider can post and reach the
  // clock from its first update.
  provider_->ads_ = this;
  rt_.addSystem(*this);
}

Ads::~Ads() {
  rt_.removeSystem(*this);
  // provider_ is destroyed after this body, so anything it posts while going down is dropped
  // instead of reaching a dying queue.
  provider_->ads_ = nullptr;
}

void Ads::setTesting(bool on) {
  testing_ = on;
  provider_->setTesting(on);
}

void Ads::muteVideosIfCallsMuted(bool on) {
  muted_ = on;
  provider_->muteVideosIfCallsMuted(on);
}

void Ads::initialize(std::string_view appKey, int adTypes) {
  if (!keyChecked_) checkKey(appKey);
  initialized_ = true;
  // Types add up over calls: 3 and then 128 leave 131. The provider gets just the mask of this
  // call.
  types_ |= adTypes;
  provider_->initialize(std::string(appKey), adTypes);
}

// Only reports: initialize goes on whatever the key looks like.
void Ads::checkKey(std::string_view appKey) {
  // Each scene initialises again: say it once. The key itself never reaches the log.
  keyChecked_ = true;
  if (appKey.empty())
    logInfo("ads: no application key is set (YOLKA_ADS_APP_KEY); the " + std::string(provider_->name()) +
            " provider runs without one");
  else if (!isWellFormedAppKey(appKey))
    logWarning("ads: the application key is not 48 lowercase hexadecimal characters (" +
               std::to_string(appKey.size()) + " characters given); check YOLKA_ADS_APP_KEY");
}

void Ads::setRewardedVideoCallbacks(RewardedVideoListener* receiver) {
  if (receiver)
    receiver_ = receiver->alive_;
  else
    receiver_.reset();
}

RewardedVideoListener* Ads::rewardedVideoReceiver() const {
  // The listener owns the only lasting strong reference, so once it is destroyed the lock fails
  // and null is returned.
  auto p = receiver_.lock();
  return p ? *p : nullptr;
}

bool Ads::isLoaded(int adTypes) const {
  return initialized_ && provider_->isLoaded(adTypes);
}

bool Ads::show(int adTypes) {
  if (!initialized_) return false;
  return provider_->show(adTypes);
}

void Ads::frameBegin() {
  // Unscaled time keeps an advert running while the game's time scale is zero.
  provider_->update(rt_.time().unscaledTime);
  deliverPending();
}

void Ads::deliverPending() {
  // Events posted by a receiver while it handles one wait for the next frame.
  batch_.swap(queue_);
  for (auto& e : batch_) {
    // Looked up anew for each event, because a handler may replace, clear or destroy the receiver.
    // Events that find no receiver are dropped, not kept for a later one.
    if (RewardedVideoListener* r = rewardedVideoReceiver()) deliver(*r, e);
  }
  // The next swap turns this vector into the queue, so events left in it would be delivered twice.
  // Clearing keeps its capacity for reuse.
  batch_.clear();
}

void Ads::deliver(RewardedVideoListener& to, const RewardedVideoEvent& e) {
  using K = RewardedVideoEvent::Kind;
  auto call = [&] {
    switch (e.kind) {
      case K::Loaded:
        to.onRewardedVideoLoaded(e.flag);
        break;
      case K::FailedToLoad:
        to.onRewardedVideoFailedToLoad();
        break;
      case K::ShowFailed:
        to.onRewardedVideoShowFailed();
        break;
      case K::Shown:
        to.onRewardedVideoShown();
        break;
      case K::Clicked:
        to.onRewardedVideoClicked();
        break;
      case K::Closed:
        to.onRewardedVideoClosed(e.flag);
        break;
      case K::Finished:
        to.onRewardedVideoFinished(e.amount, e.name);
        break;
      case K::Expired:
        to.onRewardedVideoExpired();
        break;
    }
  };
  const std::string what = "rewarded video " + std::string(eventName(e.kind));
  // A receiver that is a component fails like any of its hooks: one line naming it.
  if (auto* c = dynamic_cast<Component*>(&to)) {
    rt_.guard(*c, what.c_str(), call);
    return;
  }
  // A standard exception from a plain listener costs just this event; the rest of the batch still
  // goes out.
  try {
    call();
  } catch (const std::exception& ex) {
    logError("ads: " + what + ": " + ex.what());
  }
}

std::string adsAppKey() {
  // A variable that is set but blank counts as unset and falls through to the build setting.
  if (const char* env = std::getenv("YOLKA_ADS_APP_KEY"); env && *env) return env;
  return YOLKA_ADS_APP_KEY;
}

bool isWellFormedAppKey(std::string_view key) {
  if (key.size() != 48) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace yolka
