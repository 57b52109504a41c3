/*
 * Turns stored integers into what the player sees: record texts, unlocked buttons, a promotion
 * panel and a review request. Most tests fill a world's preferences, create the components and run
 * one frame, in that order, because the components read the store when they start. The current
 * store is shared through Prefs, and each new TestWorld installs its own, so a test that made
 * other worlds must call Prefs::use before it goes back to w.
 */
#include <gtest/gtest.h>

#include "engine/os/OsServices.h"
#include "engine/os/null/NullOsBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/economy/AchivCheker.h"
#include "game/economy/Promotion.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// The achievements screen with five difficulty buttons and two ending buttons, all locked.
struct AchievementsTest : ::testing::Test {
  test::TestWorld w;

  // The flag list and the button list are sized apart, so a test can have more endings than
  // buttons. The build scope stays open until the return, when the lists and text references are
  // already filled in.
  AchivCheker& screen(int endings = 2, int endingButtons = 2) {
    Runtime::BuildScope build(w.rt);
    auto& a = w.rt.createObject("achievements").add<AchivCheker>();
    const auto lockedButton = [this](const std::string& name) -> Button& {
      Button& b = w.rt.createObject(name).add<Button>();
      // Locked from the outset, so a button found interactable was unlocked by the component.
      b.interactable = false;
      return b;
    };
    a.slozhn.assign(5, false);
    for (int k = 0; k < 5; ++k) a.but.push_back(lockedButton("level" + std::to_string(k)));
    a.ending.assign(size_t(endings), false);
    for (int k = 0; k < endingButtons; ++k) a.butEnd.push_back(lockedButton("ending" + std::to_string(k)));
    a.minutes_record = w.rt.createObject("min").add<Text>();
    a.second_record = w.rt.createObject("sec").add<Text>();
    a.txtSurv = w.rt.createObject("surv").add<Text>();
    a.txtSurv1 = w.rt.createObject("surv1").add<Text>();
    return a;
  }
  // Collects the states into one vector, so that a single comparison covers both the buttons that
  // should open and those that should not.
  static std::vector<bool> unlocked(const std::vector<Ref<Button>>& buttons) {
    std::vector<bool> out;
    for (auto& b : buttons) out.push_back(b->interactable);
    return out;
  }
};

TEST_F(AchievementsTest, AFreshInstallShowsZerosAndUnlocksNothing) {
  AchivCheker& a = screen();
  w.frames(1);
  EXPECT_EQ(a.txtSurv->text, "0");
  EXPECT_EQ(a.txtSurv1->text, "0");
  // The time parts are padded to two digits even at zero, while the survival counters above are
  // not.
  EXPECT_EQ(a.minutes_record->text, "00");
  EXPECT_EQ(a.second_record->text, "00");
  EXPECT_EQ(unlocked(a.but), std::vector<bool>(5, false));
  EXPECT_EQ(unlocked(a.butEnd), std::vector<bool>(2, false));
}

TEST_F(AchievementsTest, RecordsAndFlagsShowAsStored) {
  // Minutes and seconds are padded separately: 9 and 10 give "09" and "10".
  struct Case {
    int minutes, seconds;
    const char *shownMinutes, *shownSeconds;
  } times[] = {{3, 5, "03", "05"}, {12, 40, "12", "40"}, {9, 10, "09", "10"}};
  for (const Case& c : times) {
    // A world per case gives each pair an empty store and a first frame of its own.
    test::TestWorld fresh;
    fresh.prefs.setInt("recmin", c.minutes);
    fresh.prefs.setInt("recsec", c.seconds);
    auto& a = fresh.rt.createObject("a").add<AchivCheker>();
    a.minutes_record = fresh.rt.createObject("min").add<Text>();
    a.second_record = fresh.rt.createObject("sec").add<Text>();
    a.txtSurv = fresh.rt.createObject("surv").add<Text>();
    a.txtSurv1 = fresh.rt.createObject("surv1").add<Text>();
    fresh.frames(1);
    EXPECT_EQ(a.minutes_record->text, c.shownMinutes);
    EXPECT_EQ(a.second_record->text, c.shownSeconds);
  }

  Prefs::use(&w.prefs);  // each run above installed and removed its own store
  w.prefs.setInt("surv", 41);
  w.prefs.setInt("surv1", 7);
  w.prefs.setInt("slzh2", 1);
  w.prefs.setInt("slzh4", 5);  // any non-zero value counts
  w.prefs.setInt("slzh3", 0);
  w.prefs.setInt("end1", 7);
  AchivCheker& a = screen();
  w.frames(1);
  EXPECT_EQ(a.txtSurv->text, "41");
  EXPECT_EQ(a.txtSurv1->text, "7");
  // The number in the key is the button's index: slzh2 and slzh4 open positions 2 and 4, and
  // slzh3, stored as 0, leaves 3 locked.
  EXPECT_EQ(unlocked(a.but), (std::vector<bool>{false, false, true, false, true}));
  EXPECT_EQ(unlocked(a.butEnd), (std::vector<bool>{false, true}));
  EXPECT_EQ(a.saveKey1, "slzh4");
  EXPECT_EQ(a.saveKey2, "end1");
}

TEST_F(AchievementsTest, AnEndingWithoutAButtonEndsTheStartLoggedAndLeavesTheRestLocked) {
  w.prefs.setInt("end1", 1);
  w.prefs.setInt("end2", 1);
  // Three flags but one button: end1 is set and butEnd has nothing at index 1. The capture is made
  // before the frame because the message comes during the start.
  AchivCheker& a = screen(3, 1);
  LogCapture log;
  w.frames(1);
  EXPECT_TRUE(log.contains("butEnd")) << log.text();
  EXPECT_FALSE(a.butEnd[0]->interactable);
}

TEST_F(AchievementsTest, ThePromotionPanelShowsUntilClosedOnce) {
  GameObject *panel = nullptr, *menu = nullptr;
  QRK4Chek* promo = nullptr;
  // Each call points panel, menu and promo at the objects of the world it is given, so they must
  // not be used once that world is gone or another start has replaced them.
  const auto startMenu = [&](test::TestWorld& world) {
    Runtime::BuildScope build(world.rt);
    panel = &world.rt.createObject("promo");
    panel->setActive(false);
    menu = &world.rt.createObject("menu");
    menu->setActive(false);
    promo = &world.rt.createObject("check").add<QRK4Chek>();
    promo->qrk4UI = *panel;
    promo->menu = *menu;
  };
  // Two starts with no close between them: the panel shows both times, and the menu is shown along
  // with it.
  for (int start = 0; start < 2; ++start) {
    test::TestWorld run;
    run.prefs.setInt("qrk4", w.prefs.getInt("qrk4"));
    startMenu(run);
    run.frames(1);
    EXPECT_TRUE(panel->activeSelf()) << "start " << start;
    EXPECT_TRUE(menu->activeSelf());
  }
  Prefs::use(&w.prefs);
  startMenu(w);
  w.frames(1);
  promo->close();
  EXPECT_EQ(w.prefs.getInt("qrk4"), 1);
  // A new world given the stored 1 plays the next start, where only the menu appears.
  test::TestWorld next;
  next.prefs.setInt("qrk4", 1);
  startMenu(next);
  next.frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(menu->activeSelf());
}

TEST_F(AchievementsTest, TheReviewRequestShowsAtExactlyTwoAndLinksAreSecurePages) {
  for (int otz : {0, 1, 2, 3}) {
    test::TestWorld run;
    run.prefs.setInt("otz", otz);
    GameObject& panel = run.rt.createObject("review");
    panel.setActive(false);
    auto& links = run.rt.createObject("web").add<web>();
    links.otzv = panel;
    run.frames(1);
    // Checked before indexplus, since the count found at the start decides. With 2 stored the
    // panel shows, and the call then stores 3, which no longer matches.
    EXPECT_EQ(panel.activeSelf(), otz == 2) << otz;
    links.indexplus();
    EXPECT_EQ(run.prefs.getInt("otz"), otz + 1);
  }

  Prefs::use(&w.prefs);
  // The cast holds because the backend passed in here is a NullOsBackend; it records the addresses
  // it is asked to open.
  auto& os = static_cast<NullOsBackend&>(
      w.rt.emplaceModule<OsServices>(w.rt, std::make_unique<NullOsBackend>()).backend());
  auto& links = w.rt.createObject("web").add<web>();
  links.otzv = w.rt.createObject("review");
  links.VK();
  links.ytb();
  links.telega();
  links.GP();
  for (int k = 0; k < 18; ++k) links.openTitle(k);
  LogCapture log;
  links.openTitle(18);
  EXPECT_TRUE(log.contains("no promoted title 18"));
  // Four page links and titles 0 to 17 make 22, so title 18 was logged but opened nothing.
  ASSERT_EQ(os.opened.size(), 22u);
  for (const std::string& url : os.opened) EXPECT_TRUE(url.starts_with("https://")) << url;
}

}  // namespace
}  // namespace yolka
