/*
 * Drives the ad components through a scripted provider in place of a real SDK. A test sets the
 * readiness and outcome, asks for an ad and then runs a frame, because events reach their receiver
 * during a frame and not inside the call. The provider's rewarded events go to one receiver at a
 * time: InitializationAds takes that place at its start, and a RewardDeal takes it over when it
 * shows a video. Rewards then land in the bars of the GameController and in the shop's money.
 */
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/economy/RewardDeal.h"
#include "game/economy/ShopManager.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// The member order matters: ads is built from w, and script refers to the provider that ads owns.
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
  // Set before the first frame, as the SDK calls are made when the component starts.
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
  // The second frame uses up the "Video loaded" of the start, which would otherwise land in the
  // first case's log.
  w.frames(2);
  using K = RewardedVideoEvent::Kind;
  // Shown and Clicked share one text, and Closed and Finished log nothing.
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
    // A capture per case, compared as a whole, so an extra line fails as well as a missing one.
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
  // The count includes the request made while nothing was ready, which shows that ShowInterAds
  // passes each call on without asking first.
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 2);
}

// A story scene's controller with its two bars, the SDK started, and a shop.
struct RewardTest : PlacementsTest {
  GameController* gc = nullptr;
  ShopManager* shop = nullptr;
  InitializationAds* init = nullptr;

  // The controller, its bars, the shop and the SDK starter are wired up inside one build scope,
  // which ends with the constructor; each test runs the first frame itself.
  RewardTest() {
    Runtime::BuildScope build(w.rt);
    auto& g = add<GameController>("controller");
    g.barGolod = add<Image>("barGolod");
    g.barZhazhda = add<Image>("barZhazhda");
    gc = &g;
    auto& s = add<ShopManager>("shop");
    s.momeyText = add<Text>("balance");
    shop = &s;
    init = &add<InitializationAds>("ads");
  }
  // Each call adds another RewardDeal on its own object; earlier ones stay in the world.
  RewardDeal& placement(bool golod, bool zhazhda, bool shopFlag) {
    auto& r = add<RewardDeal>("button");
    r.golod = golod;
    r.zhazhda = zhazhda;
    r.SHOP = shopFlag;
    return r;
  }
};

TEST_F(RewardTest, ClosingGrantsWhatThePlacementIsSetUpForWatchedOrNot) {
  // The three flags work independently: with all of them set, one close fills both bars and pays
  // 100 coins.
  struct Case {
    bool golod, zhazhda, shop;
    ScriptedAdProvider::Outcome outcome;
    float hunger, thirst;
    int coins;
  };
  using O = ScriptedAdProvider::Outcome;
  const Case cases[] = {
      {true, false, false, O::Watched, 1.0f, 0.5f, 0},      // 0.9 + 0.2 clamps to 1
      {true, false, false, O::ClosedEarly, 1.0f, 0.5f, 0},  // closing early still pays
      {false, true, false, O::ClosedEarly, 0.9f, 0.7f, 0}, {false, false, true, O::Watched, 0.9f, 0.5f, 100},
      {true, true, true, O::ClosedEarly, 1.0f, 0.7f, 100}, {false, false, false, O::Watched, 0.9f, 0.5f, 0},
  };
  w.frames(1);
  for (const Case& c : cases) {
    // Bars, money, balance text and stored coins all go back to a known state, so each result
    // comes from its own case. The cleared text also shows whether the shop wrote a balance at
    // all.
    gc->barGolod->setFill(0.9f);
    gc->barZhazhda->setFill(0.5f);
    shop->money = 0;
    shop->momeyText->text.clear();
    w.prefs.setInt("money", 0);
    script.outcome = c.outcome;
    RewardDeal& r = placement(c.golod, c.zhazhda, c.shop);
    r.ShowRewardAds();
    // The placement takes the events as it shows, before any of them is delivered.
    EXPECT_EQ(ads.rewardedVideoReceiver(), &r);
    w.frames(1);
    EXPECT_FLOAT_EQ(gc->barGolod->fill(), c.hunger);
    EXPECT_FLOAT_EQ(gc->barZhazhda->fill(), c.thirst);
    EXPECT_EQ(w.prefs.getInt("money"), c.coins);
    EXPECT_EQ(shop->momeyText->text, c.coins ? "100" : "");
  }
}

TEST_F(RewardTest, NoVideoLoadedChangesNothingNotEvenTheReceiver) {
  w.frames(1);
  script.rewardedReady = false;
  gc->barGolod->setFill(0.1f);
  placement(true, false, false).ShowRewardAds();
  w.frames(2);
  EXPECT_EQ(script.shows(Ads::REWARDED_VIDEO), 0);
  // Unlike the interstitial, a rewarded video is checked for readiness first, so the events stay
  // with InitializationAds and no show is requested.
  EXPECT_EQ(ads.rewardedVideoReceiver(), init);
  EXPECT_FLOAT_EQ(gc->barGolod->fill(), 0.1f);
}

TEST_F(RewardTest, EventsFollowTheLastPlacementToShowAndLogTheirTexts) {
  w.frames(2);  // start, then the first "Video loaded"
  // Held keeps the video open after it is shown, so its close waits for finish below.
  script.outcome = ScriptedAdProvider::Outcome::Held;
  gc->barGolod->setFill(0.0f);
  gc->barZhazhda->setFill(0.0f);
  RewardDeal& hunger = placement(true, false, false);
  hunger.ShowRewardAds();
  LogCapture log;
  w.frames(1);
  EXPECT_EQ(log.text(), "Video clicked\n");  // the "shown" event, as it was always logged
  // No frame runs between this close and the next show, so the close is still waiting when the
  // receiver changes.
  script.finish(true);
  script.outcome = ScriptedAdProvider::Outcome::Watched;
  RewardDeal& thirst = placement(false, true, false);
  thirst.ShowRewardAds();
  w.frames(1);
  // The hunger placement's close arrives after the thirst placement took the events.
  EXPECT_FLOAT_EQ(gc->barGolod->fill(), 0.0f);
  // Both closes reach the thirst placement, and each adds 0.2: 0 + 0.2 + 0.2 = 0.4.
  EXPECT_FLOAT_EQ(gc->barZhazhda->fill(), 0.4f);
  EXPECT_EQ(&RewardDeal::instance(), &thirst);
}

TEST_F(RewardTest, WithoutAStoryControllerTheHungerRewardFailsWithOneLine) {
  w.frames(1);
  w.rt.destroy(gc->gameObject());
  // This frame lets the destruction take effect before the placement looks for the controller.
  w.frames(1);
  // Hunger and coins are both set; hunger is granted first, so its failure also keeps back the 100
  // coins.
  placement(true, false, true).ShowRewardAds();
  LogCapture log;
  w.frames(1);
  EXPECT_TRUE(log.contains("missing shared instance GameController"));
  EXPECT_EQ(w.prefs.getInt("money"), 0);  // the pass ended before the coins
}

}  // namespace
}  // namespace yolka
