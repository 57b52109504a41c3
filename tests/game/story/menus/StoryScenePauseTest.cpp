// The pause panel and the advert placements inside the story-test scene, pressed
// as a finger would press them.
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"
#include "game/economy/InitDeal.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "scenes/Scenes.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

struct StoryScenePauseTest : ::testing::Test {
  test::TestWorld w;
  Ads& ads = w.rt.emplaceModule<Ads>(w.rt, std::make_unique<ScriptedAdProvider>());
  ScriptedAdProvider& script = *ads.providerAs<ScriptedAdProvider>();
  Ui& ui = w.rt.module<Ui>();

  StoryScenePauseTest() {
    // Scenes must be registered before one can be loaded by name.
    registerScenes(w.rt.scenes());
    w.rt.scenes().loadNow("story-test");
    w.frames(1);
  }
  // The assertions return from this helper only, not from the test that called it, so a test goes
  // on after a failed press with the failure recorded. The frame at the end lets a scene load
  // started by the button take place before the caller looks.
  void press(const char* path) {
    GameObject* o = w.rt.findPath(path);
    ASSERT_NE(o, nullptr) << path;
    std::string why;
    ASSERT_TRUE(ui.press(*o, &why)) << why;
    w.frames(1);
  }
  // Goes through instance() at each call, so after a restart it reads the bar of the new scene and
  // not a pointer into the old one.
  float hunger() { return GameController::instance().barGolod->fill(); }
};

TEST_F(StoryScenePauseTest, PauseHoldsTheNightAndResumeShowsAnAdvert) {
  GameController::instance().startGame();
  // Long enough for the bar to have dropped below full, so that a held bar can be told from one
  // that never started draining.
  w.seconds(2.5);
  const float before = hunger();
  EXPECT_LT(before, 1.0f);

  press("/HUD/PauseButton");
  EXPECT_EQ(w.rt.timeScale(), 0.0f);
  EXPECT_TRUE(w.rt.findPath("/HUD/PausePanel")->activeSelf());
  w.seconds(20.0);
  // Exact equality is meant: with the time scale at 0 not even a small drain is allowed over these
  // 20 seconds.
  EXPECT_EQ(hunger(), before);

  press("/HUD/PausePanel/Resume");
  EXPECT_EQ(w.rt.timeScale(), 1.0f);
  EXPECT_FALSE(w.rt.findPath("/HUD/PausePanel")->activeSelf());
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 1);
  // One more second must lower the bar again, which shows that the night really continues and that
  // the scale alone was not all that came back.
  w.seconds(1.0);
  EXPECT_LT(hunger(), before);
}

TEST_F(StoryScenePauseTest, RestartFromThePauseReloadsTheNightUnpaused) {
  GameController::instance().startGame();
  w.seconds(3.0);
  press("/HUD/PauseButton");
  press("/HUD/PausePanel/Restart");
  EXPECT_EQ(w.rt.scenes().active().name, "story-test");
  EXPECT_EQ(w.rt.timeScale(), 1.0f);
  EXPECT_EQ(hunger(), 1.0f);  // a new night: the bar is full again and nothing drains yet
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 1);
}

}  // namespace
}  // namespace yolka
