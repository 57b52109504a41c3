#pragma once
// The advertising SDK as an engine module: interstitial and rewarded-video
// adverts, with one rewarded-video event receiver at a time.
//
//   auto& ads = runtime().module<Ads>();
//   ads.initialize(adsAppKey(), Ads::INTERSTITIAL | Ads::REWARDED_VIDEO);
//   if (ads.isLoaded(Ads::REWARDED_VIDEO)) {
//     ads.show(Ads::REWARDED_VIDEO);
//     ads.setRewardedVideoCallbacks(this);
//   }
//
// A provider (back-end) does the serving. Its events are queued and handed to
// the receiver at the start of the next frame, on the main thread, so a
// placement that registers itself right after show() gets the events of its
// own video. The default provider is the scripted one with its default script
// (everything ready, every video watched): deterministic for headless runs.
// The desktop game installs the local provider (placeholder adverts on screen):
//   rt.emplaceModule<Ads>(rt, makeLocalAdProvider());   // engine/ads/local/LocalAdProvider.h

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace yolka {

class Runtime;
class Ads;

// Receives rewarded-video events. The SDK does not own it and forgets it when it is destroyed.
class RewardedVideoListener {
 public:
  RewardedVideoListener() = default;
  RewardedVideoListener(const RewardedVideoListener&) = delete;
  RewardedVideoListener& operator=(const RewardedVideoListener&) = delete;
  virtual ~RewardedVideoListener() = default;

  virtual void onRewardedVideoLoaded(bool isPrecache) {}
  virtual void onRewardedVideoFailedToLoad() {}
  virtual void onRewardedVideoShowFailed() {}
  virtual void onRewardedVideoShown() {}
  virtual void onRewardedVideoClicked() {}
  virtual void onRewardedVideoClosed(bool finished) {}
  virtual void onRewardedVideoFinished(double amount, const std::string& name) {}
  virtual void onRewardedVideoExpired() {}

 private:
  friend class Ads;
  // The SDK keeps a weak copy, which expires with the listener.
  std::shared_ptr<RewardedVideoListener*> alive_ = std::make_shared<RewardedVideoListener*>(this);
};

struct RewardedVideoEvent {
  enum class Kind { Loaded, FailedToLoad, ShowFailed, Shown, Clicked, Closed, Finished, Expired };
  Kind kind = Kind::Loaded;
  bool flag = false;    // Loaded: a pre-cached video; Closed: watched to the end
  double amount = 0.0;  // Finished: the reward
  std::string name;     // Finished: the reward's name

  static RewardedVideoEvent of(Kind k, bool flag = false) { return {k, flag, 0.0, {}}; }
  static RewardedVideoEvent finished(double amount, std::string name) {
    return {Kind::Finished, false, amount, std::move(name)};
  }
};
std::string_view eventName(RewardedVideoEvent::Kind kind);

// A back-end of the SDK. The module calls it on the main thread only.
class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual std::string_view name() const = 0;

  virtual void setTesting(bool on) {}
  virtual void muteVideosIfCallsMuted(bool on) {}
  virtual void initialize(const std::string& appKey, int adTypes) = 0;
  virtual bool isLoaded(int adTypes) const = 0;
  virtual bool show(int adTypes) = 0;
  // Each frame, before the queued events are delivered; unscaled clock seconds.
  virtual void update(double unscaledNow) {}

 protected:
  friend class Ads;
  // Queues an event for the receiver; delivered at the start of the next frame.
  void post(RewardedVideoEvent e);
  Ads& ads() const { return *ads_; }

 private:
  Ads* ads_ = nullptr;
};

class Ads final : public System {
 public:
  // Ad-type masks.
  static constexpr int INTERSTITIAL = 3;
  static constexpr int REWARDED_VIDEO = 128;

  explicit Ads(Runtime& rt);  // the default provider
  Ads(Runtime& rt, std::unique_ptr<AdProvider> provider);
  ~Ads() override;
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // The SDK's operations.
  void setTesting(bool on);
  void muteVideosIfCallsMuted(bool on);
  void initialize(std::string_view appKey, int adTypes);
  // Null clears it.
  void setRewardedVideoCallbacks(RewardedVideoListener* receiver);
  bool isLoaded(int adTypes) const;
  bool show(int adTypes);

  bool initialized() const { return initialized_; }
  int initializedTypes() const { return types_; }
  bool testing() const { return testing_; }
  bool muted() const { return muted_; }
  RewardedVideoListener* rewardedVideoReceiver() const;

  AdProvider& provider() { return *provider_; }
  template <class P>
  P* providerAs() {
    return dynamic_cast<P*>(provider_.get());
  }
  Runtime& runtime() const { return rt_; }

  // Delivers the queued events now (the frame does it by itself; tests may call it).
  void deliverPending();
  size_t pendingEvents() const { return queue_.size(); }

  void frameBegin() override;

 private:
  friend class AdProvider;
  void post(RewardedVideoEvent e) { queue_.push_back(std::move(e)); }
  void deliver(RewardedVideoListener& to, const RewardedVideoEvent& e);
  void checkKey(std::string_view appKey);

  Runtime& rt_;
  std::unique_ptr<AdProvider> provider_;
  std::weak_ptr<RewardedVideoListener*> receiver_;
  std::vector<RewardedVideoEvent> queue_;
  std::vector<RewardedVideoEvent> batch_;
  bool initialized_ = false;
  bool testing_ = false;
  bool muted_ = false;
  bool keyChecked_ = false;
  int types_ = 0;
};

// The application key, a setting: the environment variable YOLKA_ADS_APP_KEY at
// run time, else the build setting of the same name, else empty.
std::string adsAppKey();
// 48 lowercase hexadecimal characters.
bool isWellFormedAppKey(std::string_view key);

}  // namespace yolka
