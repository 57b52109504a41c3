/*
 * Drives the pause menu and the main menu through a world of small numbered scenes, with a
 * scripted provider counting the adverts. Each scene's build callback raises its entry in builds,
 * which tells a reload from a scene that merely stayed active. Tests enter a scene with loadNow(),
 * call a menu method, then run one frame before checking which scene a menu's own load has brought
 * in.
 */
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/audio/AudioListener.h"
#include "engine/os/Os.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/story/MainMenu.h"
#include "game/story/PauseMenu.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// Counts scaled seconds in a routine, to see what a pause freezes.
class Clock : public Component {
  YOLKA_COMPONENT(Clock)
 public:
  int ticks = 0;
  void start() override { startRoutine(run()); }

 private:
  Routine run() {
    // The loop has no exit of its own. Its wait follows the time scale, so a scale of 0 holds it
    // part-way and loses nothing already waited.
    while (true) {
      co_await wait(1.0f);
      ++ticks;
    }
  }
};

struct MenusTest : ::testing::Test {
  test::TestWorld w;
  // The module takes ownership of the provider, and script is only a view into it. The three
  // members depend on their declaration order: w first, then ads, then script.
  Ads& ads = w.rt.emplaceModule<Ads>(w.rt, std::make_unique<ScriptedAdProvider>());
  ScriptedAdProvider& script = *ads.providerAs<ScriptedAdProvider>();
  // Indexed by build index, so 5 is the highest scene number that fits.
  int builds[6] = {};

  MenusTest() {
    // 0 menu, 2 survival, 5 a story scene with a pause panel, a placement and a clock.
    for (int i : {0, 2, 3})
      w.rt.scenes().add(i, "scene" + std::to_string(i), [this, i](Runtime&) { ++builds[i]; });
    w.rt.scenes().add(5, "story", [this](Runtime& rt) {
      ++builds[5];
      auto& ui = rt.createObject("pause_ui");
      // Hidden from the start, so a visible panel can only come from pauseOn().
      ui.setActive(false);
      auto& menu = rt.createObject("menu").add<PauseMenu>();
      menu.pause_ui = ui;
      rt.createObject("ads").add<InitializationAds>();
      rt.createObject("deal").add<InitDeal>();
      rt.createObject("clock").add<Clock>();
    });
  }
  PauseMenu& pause() { return *w.rt.findObjectOfType<PauseMenu>(); }
  Clock& clock() { return *w.rt.findObjectOfType<Clock>(); }
};

TEST_F(MenusTest, PauseFreezesEveryRoutineAndResumeRestores) {
  w.rt.scenes().loadNow(5);
  // Two ticks are done and the third wait is 0.1 s old. The 1.0 s after the resume brings scaled
  // time to 3.1 s, which makes exactly one more tick.
  w.seconds(2.1);
  EXPECT_EQ(clock().ticks, 2);

  pause().pauseOn();
  EXPECT_TRUE(w.rt.findPath("/pause_ui")->activeSelf());
  EXPECT_EQ(w.rt.timeScale(), 0.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  w.seconds(30.0);
  EXPECT_EQ(clock().ticks, 2);
  // Pausing shows no advert; the single one comes with the resume.
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 0);

  pause().pauseOff();
  EXPECT_FALSE(w.rt.findPath("/pause_ui")->activeSelf());
  EXPECT_EQ(w.rt.timeScale(), 1.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(script.shows(Ads::INTERSTITIAL), 1);
  w.seconds(1.0);
  EXPECT_EQ(clock().ticks, 3);  // picks up where it stood
}

TEST_F(MenusTest, ExitAndRestartLeaveUnpausedAfterAnAdvert) {
  struct Case {
    void (PauseMenu::*op)();
    int scene;
  };
  for (Case c : {Case{&PauseMenu::restart, 5}, Case{&PauseMenu::exit, 0}}) {
    w.rt.scenes().loadNow(5);
    w.frames(1);  // the SDK starts with the scene's first frame
    // The fixture lives through both cases, so the counts are compared as differences. For
    // restart, loadNow(5) has already made the count 1 and the reload must make it 2.
    const int before = builds[c.scene];
    const int adverts = script.shows(Ads::INTERSTITIAL);
    pause().pauseOn();
    (pause().*c.op)();
    // Checked before the next frame: time scale, volume and advert must be settled within the call
    // itself, ahead of the scene change.
    EXPECT_EQ(w.rt.timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(script.shows(Ads::INTERSTITIAL), adverts + 1);
    w.frames(1);
    EXPECT_EQ(builds[c.scene], before + 1);
    EXPECT_EQ(w.rt.scenes().active().buildIndex, c.scene);
  }
}

TEST_F(MenusTest, WithoutAPlacementTheWayOutStillWorks) {
  w.rt.scenes().loadNow(5);
  // Removing the object before the first frame leaves the scene without an InitDeal, which the
  // assertion confirms before the menu is used.
  w.rt.destroy(*w.rt.findPath("/deal"));
  w.frames(1);
  ASSERT_EQ(InitDeal::tryInstance(), nullptr);
  pause().pauseOn();
  LogCapture log;
  pause().exit();
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().buildIndex, 0);
  EXPECT_TRUE(log.contains("no InitDeal in the scene"));
}

TEST_F(MenusTest, MainMenuLoadsQuitsAndErases) {
  w.rt.scenes().loadNow(0);
  auto& menu = w.rt.createObject("buttons").add<Menu>();
  menu.SURVIVAL();
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().buildIndex, 2);

  // A new Menu is created in the scene just loaded; the reference taken before the load is not
  // used again.
  auto& again = w.rt.createObject("buttons").add<Menu>();
  again.StartGame(3);
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().buildIndex, 3);

  // Three unrelated keys of two types show that del() empties the whole store and not just the
  // progress.
  w.prefs.setInt("sl", 4);
  w.prefs.setInt("money", 900);
  w.prefs.setString("Language", "English");
  w.rt.createObject("buttons").add<Menu>().del();
  EXPECT_TRUE(w.prefs.all().empty());

  // Checked first, so that the later true is known to come from Exit().
  EXPECT_FALSE(quitRequested());
  w.rt.createObject("buttons").add<Menu>().Exit();
  EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace yolka
