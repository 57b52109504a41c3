#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

struct PlacementsTest : ::testing::Test {
  test::TestWorld w;
  Ads& ads = w.rt.emplaceModule<Ads>(w.rt, std::make_unique<ScriptedAdProvider>());
  ScriptedAdProvider& script = *ads.providerAs<ScriptedAdProvider>();

  template <class T>
  T& add(const char* name) {
    return w.rt.createObject(name).add<T>();
  }
};

TEST_F(PlacementsTest, InitialisationCallsTheSdkInOrderAndTakesTheEvents) {
  auto& init = add<InitializationAds>("ads");
  init.testingMode = true;
  LogCapture log;
  w.frames(2);
  const std::vector<std::string> expected = {"setTesting(1)", "muteVideosIfCallsMuted(1)", "initialize(131)"};
  EXPECT_EQ(script.calls, expected);
  EXPECT_EQ(ads.rewardedVideoReceiver(), &init);
  EXPECT_TRUE(log.contains("Video loaded"));
}

TEST_F(PlacementsTest, InitialisationLogsEachEventWithItsText) {
  add<InitializationAds>("ads");
  w.frames(2);
  using K = RewardedVideoEvent::Kind;
  struct Case {
    K kind;
    const char* text;
  };
  const Case cases[] = {{K::Loaded, "Video loaded\n"},
                        {K::FailedToLoad, "Video failed\n"},
                        {K::ShowFailed, "Video show failed\n"},
                        {K::Shown, "Video clicked\n"},
                        {K::Clicked, "Video clicked\n"},
                        {K::Expired, "Video expired\n"},
                        {K::Closed, ""},
                        {K::Finished, ""}};
  for (const Case& c : cases) {
    LogCapture log;
    script.emit(RewardedVideoEvent::of(c.kind, true));
    w.frames(1);
    EXPECT_EQ(log.text(), c.text) << eventName(c.kind);
  }
}

TEST_F(PlacementsTest, InterstitialGoesThroughTheSharedInstanceWithoutReadinessCheck) {
  add<InitializationAds>("ads");
  add<InitDeal>("deal");
  w.frames(1);
  script.interstitialReady = false;
  InitDeal::instance().ShowInterAds();  // nothing ready: nothing happens
  script.interstitialReady = true;
  InitDeal::instance().ShowInterAds();
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 2);
}

}  // namespace
}  // namespace yolka
