/*
 * Drives the Ads module through a scripted provider and checks which listener gets which events,
 * and when. show() and the provider only queue events; the next Runtime step delivers them to the
 * receiver registered at that moment, not the one registered when show() was called. Most tests
 * therefore follow the same order: initialise, choose an outcome, show, register a receiver, step,
 * compare the recorded words. The rest cover the app key setting and the provider used by default.
 */
#include "engine/ads/Ads.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

// Writes each event as a word, in order.
struct Recorder : RewardedVideoListener {
  std::string seen;
  void add(const std::string& s) { seen += seen.empty() ? s : " " + s; }
  void onRewardedVideoLoaded(bool pre) override { add(pre ? "loaded(pre)" : "loaded"); }
  void onRewardedVideoShowFailed() override { add("showFailed"); }
  void onRewardedVideoShown() override { add("shown"); }
  void onRewardedVideoClosed(bool finished) override { add(finished ? "closed(watched)" : "closed(early)"); }
  void onRewardedVideoFinished(double amount, const std::string& name) override {
    add("finished(" + std::to_string(int(amount)) + " " + name + ")");
  }
  void onRewardedVideoExpired() override { add("expired"); }
};

struct AdsTest : ::testing::Test {
  Runtime rt;
  Ads& ads = rt.emplaceModule<Ads>(rt, std::make_unique<ScriptedAdProvider>());
  // Borrowed from Ads, which owns the provider. Members are initialised in declaration order, so
  // ads has to stay above this line.
  ScriptedAdProvider& script = *ads.providerAs<ScriptedAdProvider>();
  void initialise() {
    ads.initialize("", Ads::INTERSTITIAL | Ads::REWARDED_VIDEO);
    // Delivers the "loaded" event now, so it does not turn up among the events a test waits for
    // later.
    rt.step(0.02f);
  }
};

TEST_F(AdsTest, NothingIsLoadedBeforeInitialisation) {
  EXPECT_FALSE(ads.isLoaded(Ads::REWARDED_VIDEO));
  EXPECT_FALSE(ads.show(Ads::INTERSTITIAL));
  // The refused show() leaves no entry in the provider's calls.
  EXPECT_TRUE(script.calls.empty());
  initialise();
  EXPECT_TRUE(ads.isLoaded(Ads::REWARDED_VIDEO));
  EXPECT_TRUE(ads.isLoaded(Ads::INTERSTITIAL));
  // The mask that initialise() passed, read back as a plain number.
  EXPECT_EQ(ads.initializedTypes(), 131);
}

TEST_F(AdsTest, RewardedEventsInBothOrders) {
  struct Case {
    ScriptedAdProvider::Outcome outcome;
    const char* events;
  };
  // A watched video reports its reward before the close, an early close reports no reward, and a
  // failed show sends neither "shown" nor "closed".
  const Case cases[] = {
      {ScriptedAdProvider::Outcome::Watched, "shown finished(5 coins) closed(watched)"},
      {ScriptedAdProvider::Outcome::ClosedEarly, "shown closed(early)"},
      {ScriptedAdProvider::Outcome::ShowFailed, "showFailed"},
  };
  initialise();
  script.rewardAmount = 5;
  script.rewardName = "coins";
  for (const Case& c : cases) {
    // A new recorder each round starts with an empty string, and its destruction at the end of the
    // round takes it off as receiver.
    Recorder r;
    script.outcome = c.outcome;
    // All rounds share one provider, so from the second round on this also checks that a new video
    // is ready after the previous one closed.
    ASSERT_TRUE(ads.isLoaded(Ads::REWARDED_VIDEO));
    ads.show(Ads::REWARDED_VIDEO);
    // The placement registers itself after show(): its own video's events still reach it.
    ads.setRewardedVideoCallbacks(&r);
    EXPECT_EQ(r.seen, "");  // never inside show()
    rt.step(0.02f);
    EXPECT_EQ(r.seen, c.events);
  }
}

TEST_F(AdsTest, NotReadyShowsNothingAndSendsNothing) {
  Recorder first;
  ads.setRewardedVideoCallbacks(&first);
  // Set before initialise(), whose step would otherwise deliver a "loaded" event.
  script.rewardedReady = false;
  script.interstitialReady = false;
  initialise();
  EXPECT_FALSE(ads.isLoaded(Ads::REWARDED_VIDEO));
  EXPECT_FALSE(ads.show(Ads::REWARDED_VIDEO));
  EXPECT_FALSE(ads.show(Ads::INTERSTITIAL));
  rt.step(0.02f);
  EXPECT_EQ(first.seen, "");  // not even "loaded"
  // A refused show() leaves the registration in place.
  EXPECT_EQ(ads.rewardedVideoReceiver(), &first);
}

TEST_F(AdsTest, HeldVideoGoesToWhoeverIsReceiverWhenItCloses) {
  Recorder init, placement;
  ads.setRewardedVideoCallbacks(&init);
  initialise();
  EXPECT_EQ(init.seen, "loaded");
  // A held video sends "shown" but stays open until the test calls finish().
  script.outcome = ScriptedAdProvider::Outcome::Held;
  ads.show(Ads::REWARDED_VIDEO);
  ads.setRewardedVideoCallbacks(&placement);
  rt.step(0.02f);
  EXPECT_FALSE(ads.isLoaded(Ads::REWARDED_VIDEO));  // one advert on screen at a time
  script.finish(false);
  rt.step(0.02f);
  // Even "shown" goes to placement, although init was still the receiver when show() was called:
  // the receiver is looked up on delivery.
  EXPECT_EQ(placement.seen, "shown closed(early)");
  EXPECT_EQ(init.seen, "loaded");
}

TEST_F(AdsTest, DestroyedReceiverIsForgotten) {
  initialise();
  {
    Recorder gone;
    ads.setRewardedVideoCallbacks(&gone);
    // The events are queued here, but gone leaves scope before the step that delivers them. Ads
    // must drop its pointer by then, or delivery would call a dead object.
    ads.show(Ads::REWARDED_VIDEO);
  }
  EXPECT_EQ(ads.rewardedVideoReceiver(), nullptr);
  rt.step(0.02f);  // the events find no receiver and are dropped
  EXPECT_EQ(ads.pendingEvents(), 0u);
}

// A receiving component that fails: one log line naming it, and the next event still arrives.
class Fragile : public Component, public RewardedVideoListener {
  YOLKA_COMPONENT(Fragile)
 public:
  int closes = 0;
  void onRewardedVideoShown() override {
    throw MissingReferenceError("missing shared instance GameController");
  }
  void onRewardedVideoClosed(bool) override { ++closes; }
};

TEST_F(AdsTest, FailingReceiverIsContained) {
  initialise();
  auto& f = rt.createObject("button").add<Fragile>();
  LogCapture log;
  ads.show(Ads::REWARDED_VIDEO);
  ads.setRewardedVideoCallbacks(&f);
  rt.step(0.02f);
  // The exception ends only the delivery of "shown"; the close, delivered in the same step, still
  // gets through.
  EXPECT_EQ(f.closes, 1);
  EXPECT_EQ(log.lines(), 1);
  EXPECT_TRUE(log.contains("Fragile on /button"));
  EXPECT_TRUE(log.contains("missing shared instance GameController"));
}

TEST_F(AdsTest, EventsPostedWhileDeliveringWaitForTheNextFrame) {
  // Posts a further event from inside a delivery, while the queue is being worked through. If such
  // events were handled in the same step, a receiver that posts again each time would keep that
  // step from ending.
  struct Reshow : Recorder {
    ScriptedAdProvider* s = nullptr;
    void onRewardedVideoClosed(bool w) override {
      Recorder::onRewardedVideoClosed(w);
      s->emit(RewardedVideoEvent::of(RewardedVideoEvent::Kind::Expired));
    }
  } r;
  // The close handler dereferences s, so it is set before any video is shown.
  r.s = &script;
  initialise();
  ads.setRewardedVideoCallbacks(&r);
  script.outcome = ScriptedAdProvider::Outcome::ClosedEarly;
  ads.show(Ads::REWARDED_VIDEO);
  rt.step(0.02f);
  EXPECT_EQ(r.seen, "shown closed(early)");
  rt.step(0.02f);
  EXPECT_EQ(r.seen, "shown closed(early) expired");
}

TEST(AdsKey, IsASettingAndNeverLogged) {
  EXPECT_TRUE(isWellFormedAppKey(std::string(48, 'a')));
  EXPECT_TRUE(isWellFormedAppKey("0123456789abcdef0123456789abcdef0123456789abcdef"));
  // Differs from the key above only in its upper-case letters, which are refused.
  EXPECT_FALSE(isWellFormedAppKey("0123456789ABCDEF0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(isWellFormedAppKey(std::string(47, 'a')));
  EXPECT_FALSE(isWellFormedAppKey(""));

  // The value has the wrong form on purpose and contains a word the log can be searched for
  // afterwards.
  setenv("YOLKA_ADS_APP_KEY", "not-a-key-secret", 1);
  EXPECT_EQ(adsAppKey(), "not-a-key-secret");
  Runtime rt;
  Ads& ads = rt.emplaceModule<Ads>(rt, std::make_unique<ScriptedAdProvider>());
  LogCapture log;
  ads.initialize(adsAppKey(), 131);
  EXPECT_TRUE(log.contains("not 48 lowercase hexadecimal"));
  // The warning describes the expected form without quoting the value.
  EXPECT_FALSE(log.contains("secret"));
  // A malformed key is warned about but still handed to the provider unchanged.
  EXPECT_EQ(ads.providerAs<ScriptedAdProvider>()->lastKey(), "not-a-key-secret");
  // The environment belongs to the whole process, so the variable is removed before other tests
  // run.
  unsetenv("YOLKA_ADS_APP_KEY");
}

TEST(AdsModule, DefaultIsTheDeterministicScriptedProvider) {
  Runtime rt;
  // Nothing was emplaced, so this is the provider that a plain Runtime falls back to.
  Ads& ads = rt.module<Ads>();
  EXPECT_NE(ads.providerAs<ScriptedAdProvider>(), nullptr);
}

}  // namespace
}  // namespace yolka
