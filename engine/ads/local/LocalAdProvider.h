#pragma once
// The local advertising provider: serves placeholder adverts on this machine.
// An advert loads in loadSeconds, then shows full screen for advertSeconds with
// a close button, then closes itself and sends its events. Everything runs on
// unscaled time, because the game is held at time scale 0 while an advert is up
// (a phone pauses the game under an advert) and a pause menu may have it at 0.
//
//   rt.emplaceModule<Ads>(rt, makeLocalAdProvider());

#include <memory>
#include <string>

#include "engine/ads/Ads.h"

namespace yolka {

class LocalAdProvider;

// What the provider puts on screen; the placeholder is one, a test may bring its own.
class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // The screen calls provider.closeEarly() when its close button is pressed.
  virtual void open(LocalAdProvider& provider, bool rewarded) = 0;
  virtual void countdown(float secondsLeft) {}
  virtual void close() = 0;
};

class LocalAdProvider final : public AdProvider {
 public:
  float loadSeconds = 1.0f;
  float advertSeconds = 5.0f;
  bool pauseGame = true;
  double rewardAmount = 100.0;
  std::string rewardName = "coins";

  explicit LocalAdProvider(std::unique_ptr<AdScreen> screen = nullptr);
  ~LocalAdProvider() override;

  std::string_view name() const override { return "local"; }
  void initialize(const std::string& appKey, int adTypes) override;
  bool isLoaded(int adTypes) const override;
  bool show(int adTypes) override;
  void update(double unscaledNow) override;

  // The close button: a rewarded video closed this way counts as not watched.
  void closeEarly();
  // The type on screen, 0 when none.
  int showing() const { return showing_; }
  Runtime& runtime() const { return ads().runtime(); }

 private:
  struct Slot {
    bool wanted = false;
    bool loaded = false;
    double readyAt = 0.0;
  };
  Slot& slot(int type) { return type == Ads::REWARDED_VIDEO ? rewarded_ : interstitial_; }
  const Slot* find(int type) const;
  double now() const;
  void load(Slot& s);
  void finish(bool watched);

  std::unique_ptr<AdScreen> screen_;
  Slot interstitial_;
  Slot rewarded_;
  int showing_ = 0;
  double endsAt_ = 0.0;
  float savedScale_ = 1.0f;
  bool heldScale_ = false;
  bool heldAudio_ = false;
};

// The local provider with the full-screen placeholder of the interface toolkit.
std::unique_ptr<AdProvider> makeLocalAdProvider();

}  // namespace yolka
