/*
 * Shows the placeholder advert as real scene objects and checks its texts, its close button, its
 * hold on the time scale and its removal. The fixture registers a listener that counts early and
 * watched closes, initialises the adverts and runs 1.5 s, so that a test can call show() at once.
 * From there time moves in 0.1 s steps, and the advert is looked up by path after each stretch.
 */
#include "engine/ads/local/AdPlaceholder.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"

namespace yolka {
namespace {

struct Closed : RewardedVideoListener {
  int early = 0, watched = 0;
  void onRewardedVideoClosed(bool w) override { ++(w ? watched : early); }
};

struct AdPlaceholderTest : ::testing::Test {
  MemoryPrefStore prefs;
  Runtime rt;
  Ui& ui = rt.module<Ui>();
  Ads& ads = rt.emplaceModule<Ads>(rt, makeLocalAdProvider());
  Closed closed;

  AdPlaceholderTest() {
    Prefs::use(&prefs);
    rt.scenes().add(0, "menu", [](Runtime& r) { r.createObject("menu button"); });
    rt.scenes().add(1, "story", [](Runtime& r) { r.createObject("story hud"); });
    rt.scenes().loadNow(1);
    ads.setRewardedVideoCallbacks(&closed);
    ads.initialize("", 131);
    seconds(1.5f);
  }
  // Prefs holds a pointer to the prefs member, so it is cleared here, before the members are
  // destroyed.
  ~AdPlaceholderTest() override { Prefs::use(nullptr); }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest step: 0.3 s gives 3 steps even if the float product falls
    // just under 3.
    for (int k = 0; k < int(s * 10.0f + 0.5f); ++k) rt.step(0.1f);
  }
  std::string text(const char* path) { return rt.findPath(path)->get<Text>()->text; }
};

TEST_F(AdPlaceholderTest, CloseButtonIsOnTopAndEndsTheVideoEarly) {
  prefs.setString("Language", "Russian");
  ASSERT_TRUE(ads.show(Ads::REWARDED_VIDEO));
  rt.step(0.1f);
  EXPECT_EQ(text("/AdvertPlaceholder/Label"), "Реклама");
  EXPECT_EQ(text("/AdvertPlaceholder/Seconds"), "5");
  seconds(2.0f);
  // About 2.1 s have run since show(), so some 2.9 s of the five remain and the counter reads 3.
  EXPECT_EQ(text("/AdvertPlaceholder/Seconds"), "3");

  std::string why;
  ASSERT_TRUE(ui.press(*rt.findPath("/AdvertPlaceholder/Close"), &why)) << why;
  seconds(0.3f);
  EXPECT_EQ(closed.early, 1);
  EXPECT_EQ(rt.findPath("/AdvertPlaceholder"), nullptr);
  EXPECT_EQ(rt.timeScale(), 1.0f);
}

TEST_F(AdPlaceholderTest, StaysUpWhileTheNextSceneLoadsAndClosesByItself) {
  prefs.setString("Language", "English");
  ASSERT_TRUE(ads.show(Ads::INTERSTITIAL));
  rt.scenes().load(0);  // the pause menu's exit: advert first, then the menu
  rt.step(0.1f);
  // The step has replaced the story scene by the menu, yet the advert's object outlives the
  // switch.
  EXPECT_NE(rt.findPath("/menu button"), nullptr);
  ASSERT_NE(rt.findPath("/AdvertPlaceholder"), nullptr);
  EXPECT_EQ(text("/AdvertPlaceholder/Label"), "Advert");
  EXPECT_EQ(rt.timeScale(), 0.0f);
  // The time scale is 0 here, so the countdown can only end if it runs on unscaled time.
  seconds(5.0f);
  EXPECT_EQ(rt.findPath("/AdvertPlaceholder"), nullptr);
  EXPECT_EQ(rt.timeScale(), 1.0f);
  EXPECT_EQ(closed.early + closed.watched, 0);  // interstitials send no rewarded events
}

}  // namespace
}  // namespace yolka
