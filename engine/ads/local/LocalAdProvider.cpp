/*
 * Plays an advert service by the clock, with one slot for each of the two advert types. A slot is
 * wanted, becomes loaded when its time comes, is spent by show and starts loading again in finish.
 * showing_ holds the type on screen, or 0, so one advert runs at a time. An advert ends through
 * update when its time is up or through closeEarly, and both go through finish, which undoes the
 * pause and posts the events.
 */
#include "engine/ads/local/LocalAdProvider.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace yolka {

using Kind = RewardedVideoEvent::Kind;

LocalAdProvider::LocalAdProvider(std::unique_ptr<AdScreen> screen) : screen_(std::move(screen)) {}
LocalAdProvider::~LocalAdProvider() = default;

double LocalAdProvider::now() const {
  return ads().runtime().time().unscaledTime;
}

const LocalAdProvider::Slot* LocalAdProvider::find(int type) const {
  // Matches one whole type, not a mask: both types together, 131, find no slot.
  if (type == Ads::REWARDED_VIDEO) return &rewarded_;
  if (type == Ads::INTERSTITIAL) return &interstitial_;
  return nullptr;
}

void LocalAdProvider::load(Slot& s) {
  s.wanted = true;
  s.loaded = false;
  s.readyAt = now() + loadSeconds;
}

void LocalAdProvider::initialize(const std::string&, int adTypes) {
  // Initialising again (each scene does) keeps what is loaded or loading.
  for (int type : {Ads::INTERSTITIAL, Ads::REWARDED_VIDEO}) {
    Slot& s = slot(type);
    // All bits of the type must be present: a mask of 1 does not start the interstitial slot,
    // whose type is 3.
    if ((adTypes & type) == type && !s.wanted) load(s);
  }
}

bool LocalAdProvider::isLoaded(int adTypes) const {
  const Slot* s = find(adTypes);
  // While an advert is up neither type counts as loaded, which also stops show from starting a
  // second one over it.
  return s && s->loaded && showing_ == 0;
}

bool LocalAdProvider::show(int adTypes) {
  if (!isLoaded(adTypes)) return false;
  slot(adTypes).loaded = false;
  showing_ = adTypes;
  endsAt_ = now() + advertSeconds;
  if (pauseGame) {
    Runtime& rt = ads().runtime();
    savedScale_ = rt.timeScale();
    rt.setTimeScale(0.0f);
    // Records that this advert changed the scale, so finish restores it even if pauseGame is
    // switched off meanwhile.
    heldScale_ = true;
    // The game's sound stops under the advert too, as on a phone; unless something else silenced it first.
    if (AudioSystem* audio = rt.service<AudioSystem>(); audio && !audio->allPaused()) {
      audio->pauseAll();
      heldAudio_ = true;
    }
  }
  if (screen_) screen_->open(*this, adTypes == Ads::REWARDED_VIDEO);
  if (adTypes == Ads::REWARDED_VIDEO) post(RewardedVideoEvent::of(Kind::Shown));
  return true;
}

void LocalAdProvider::update(double t) {
  for (int type : {Ads::INTERSTITIAL, Ads::REWARDED_VIDEO}) {
    Slot& s = slot(type);
    // The last test matters because show leaves readyAt in the past: without it the slot would
    // load again on the next update, under its own advert.
    if (!s.wanted || s.loaded || t < s.readyAt || showing_ == type) continue;
    s.loaded = true;
    if (type == Ads::REWARDED_VIDEO) post(RewardedVideoEvent::of(Kind::Loaded, false));
  }
  if (!showing_) return;
  if (t >= endsAt_)
    finish(true);
  else if (screen_)
    screen_->countdown(float(endsAt_ - t));
}

void LocalAdProvider::closeEarly() {
  if (showing_) finish(false);
}

void LocalAdProvider::finish(bool watched) {
  const int type = showing_;
  // Cleared first, so another closeEarly finds nothing showing and cannot end the same advert
  // twice.
  showing_ = 0;
  if (screen_) screen_->close();
  if (heldScale_) {
    heldScale_ = false;
    // Whoever changed the scale meanwhile (a menu, the console) has the last word.
    Runtime& rt = ads().runtime();
    if (rt.timeScale() == 0.0f) rt.setTimeScale(savedScale_);
  }
  if (heldAudio_) {
    heldAudio_ = false;
    if (AudioSystem* audio = ads().runtime().service<AudioSystem>()) audio->resumeAll();
  }
  if (type == Ads::REWARDED_VIDEO) {
    // The reward comes before Closed. Closing early posts Closed with false and no reward; an
    // interstitial posts nothing.
    if (watched) post(RewardedVideoEvent::finished(rewardAmount, rewardName));
    post(RewardedVideoEvent::of(Kind::Closed, watched));
  }
  load(slot(type));  // the next one starts loading at once
}

}  // namespace yolka
