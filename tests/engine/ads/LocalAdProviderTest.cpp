/*
 * Runs the local advert provider against a screen that only records calls, with silent audio, and
 * checks the whole course of an advert: loading, opening, countdown, close and the next load.
 * While an advert is up, the provider holds the time scale at 0 and pauses the audio, then gives
 * both back at the close. The tests look at three sides of this: the calls the screen got, the
 * events the listener got, and the state of the Runtime and the audio.
 */
#include "engine/ads/local/LocalAdProvider.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

// Takes the place of the visible advert. It keeps the provider passed to open(), so that a test
// can call closeEarly() as a close button would.
struct CountingScreen : AdScreen {
  int opened = 0, closed = 0;
  bool rewarded = false;
  float left = -1.0f;
  LocalAdProvider* provider = nullptr;
  void open(LocalAdProvider& p, bool r) override {
    ++opened;
    rewarded = r;
    provider = &p;
  }
  void countdown(float s) override { left = s; }
  void close() override { ++closed; }
};

struct Events : RewardedVideoListener {
  std::string seen;
  void add(const char* s) { seen += seen.empty() ? s : std::string(" ") + s; }
  void onRewardedVideoLoaded(bool) override { add("loaded"); }
  void onRewardedVideoShown() override { add("shown"); }
  void onRewardedVideoFinished(double amount, const std::string&) override { add("finished"); }
  void onRewardedVideoClosed(bool w) override { add(w ? "closed(watched)" : "closed(early)"); }
};

struct LocalAdProviderTest : ::testing::Test {
  static constexpr float kDt = 0.1f;
  Runtime rt;
  AudioSystem& audio = rt.emplaceModule<AudioSystem>(rt, std::make_unique<NullAudioBackend>());
  // The provider created on the next line takes ownership through a unique_ptr; this pointer only
  // observes. It has to be declared before ads, whose initialiser uses it.
  CountingScreen* screen = new CountingScreen;
  Ads& ads = rt.emplaceModule<Ads>(rt, std::make_unique<LocalAdProvider>(std::unique_ptr<AdScreen>(screen)));
  LocalAdProvider& local = *ads.providerAs<LocalAdProvider>();
  Events events;

  LocalAdProviderTest() {
    ads.setRewardedVideoCallbacks(&events);
    // No step follows, so nothing is loaded yet when a test starts; the tests wait out the loading
    // themselves.
    ads.initialize("", Ads::INTERSTITIAL | Ads::REWARDED_VIDEO);
  }
  void seconds(float s) {
    for (int k = 0; k < int(s / kDt + 0.5f); ++k) rt.step(kDt);
  }
};

TEST_F(LocalAdProviderTest, LoadsThenShowsHoldingTheGameAndCloses) {
  EXPECT_FALSE(ads.isLoaded(Ads::REWARDED_VIDEO));
  seconds(1.2f);
  EXPECT_TRUE(ads.isLoaded(Ads::REWARDED_VIDEO));
  EXPECT_TRUE(ads.isLoaded(Ads::INTERSTITIAL));
  EXPECT_EQ(events.seen, "loaded");

  ASSERT_TRUE(ads.show(Ads::REWARDED_VIDEO));
  EXPECT_EQ(screen->opened, 1);
  EXPECT_TRUE(screen->rewarded);
  EXPECT_EQ(rt.timeScale(), 0.0f);
  EXPECT_TRUE(audio.allPaused());
  EXPECT_FALSE(ads.show(Ads::INTERSTITIAL));  // one advert at a time
  seconds(3.0f);
  // Three of about five seconds have passed with the time scale at 0, so roughly 2 s are left and
  // the countdown does not follow game time.
  EXPECT_GT(screen->left, 1.5f);
  EXPECT_LT(screen->left, 2.5f);
  EXPECT_EQ(events.seen, "loaded shown");
  seconds(2.5f);
  EXPECT_EQ(screen->closed, 1);
  EXPECT_EQ(rt.timeScale(), 1.0f);
  EXPECT_FALSE(audio.allPaused());
  EXPECT_EQ(events.seen, "loaded shown finished closed(watched)");

  seconds(1.2f);  // the next video loads after the close
  EXPECT_EQ(events.seen, "loaded shown finished closed(watched) loaded");
}

TEST_F(LocalAdProviderTest, CloseButtonEndsEarlyAndTheGameGoesOnAtItsOldPace) {
  seconds(1.2f);
  // A pace other than 1 shows that the close restores the earlier value and does not simply set 1.
  rt.setTimeScale(0.5f);
  audio.pauseAll();  // the window lost focus first: the advert leaves the sound to whoever paused it
  ASSERT_TRUE(ads.show(Ads::REWARDED_VIDEO));
  seconds(1.0f);
  screen->provider->closeEarly();
  rt.step(kDt);
  EXPECT_EQ(events.seen, "loaded shown closed(early)");
  EXPECT_EQ(rt.timeScale(), 0.5f);
  EXPECT_TRUE(audio.allPaused());
}

TEST_F(LocalAdProviderTest, InterstitialSendsNoRewardedEventsAndYieldsToALaterScaleChange) {
  seconds(1.2f);
  ASSERT_TRUE(ads.show(Ads::INTERSTITIAL));
  EXPECT_FALSE(screen->rewarded);
  rt.setTimeScale(0.25f);  // somebody else took over the clock meanwhile
  seconds(5.5f);
  EXPECT_EQ(screen->closed, 1);
  // The advert had set the scale to 0. It finds 0.25 at the close, so it leaves that value alone
  // and does not put back the old 1.
  EXPECT_EQ(rt.timeScale(), 0.25f);
  EXPECT_EQ(events.seen, "loaded");
  // The advert closed about half a second ago, too recently for the next one to be loaded; one
  // more second is enough.
  EXPECT_FALSE(ads.isLoaded(Ads::INTERSTITIAL));
  seconds(1.0f);
  EXPECT_TRUE(ads.isLoaded(Ads::INTERSTITIAL));
}

}  // namespace
}  // namespace yolka
