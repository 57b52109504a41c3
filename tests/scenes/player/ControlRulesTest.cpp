// The controls' promises, in story-test, driven as a player's fingers and keys
// would: a press and release that fall inside one frame still count, the number
// keys pick the slots as the row shows them, and the death and pause panels free
// the mouse and take clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/story/BumkoStandOff.h"
#include "game/village/HowToPlay.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

struct ControlRules : ::testing::Test {
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;

  void SetUp() override {
    Prefs::use(&prefs);
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("story-test"));
    driveFromConsole(console, rt);
    run("wait 0.5");  // on the ground, past the jump's cool-down
  }
  void TearDown() override { Prefs::use(nullptr); }

  void run(const std::string& script) {
    std::istringstream in(script);
    EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
    out.str("");
    err.str("");
  }
  // A key pressed and released with no frame between.
  static std::string tap(const char* key) {
    return std::string("key down ") + key + "\nkey up " + key + "\n";
  }
  glm::vec2 centre(const char* path) {
    ScreenRect r;
    GameObject* o = rt.findPath(path);
    EXPECT_TRUE(o && Ui::of(rt).screenRect(*o, r)) << path;
    return r.center();
  }
  float height() { return rt.findPath("/Player")->transform().position().y; }
};

TEST_F(ControlRules, KeysAndButtonsTappedWithinOneFrameStillJumpUseThrowAndPickASlot) {
  const float ground = height();
  run(tap("Space") + "wait 0.3");
  EXPECT_GT(height(), ground + 0.4f) << "Space tapped inside a frame jumps";
  run("wait 1.5");

  const glm::vec2 jump = centre("/Player/HUD/Jump");
  run("touch down 4 " + std::to_string(jump.x) + " " + std::to_string(jump.y) + "\ntouch up 4 " +
      std::to_string(jump.x) + " " + std::to_string(jump.y) + "\nwait 0.3");
  EXPECT_GT(height(), ground + 0.4f) << "a tap on JUMP inside a frame jumps";
  run("wait 1.5");

  run("call @InventoryScript.addInventory 4 3\nframes 1\n" + tap("1") +
      "frames 2\nexpect @InventoryScript.currentIndex == 4\n" + tap("F") +
      "frames 2\nexpect @InventoryScript.counts.4 == 2\n");

  // The locked door by the start: E tapped inside a frame uses it (and says the key is missing).
  run("set /Player@Transform.position -4.6,0,-38.5\nset /Player@Transform.eulerAngles 0,-90,0\nframes 2\n" +
      tap("E") + "frames 2\n");
  EXPECT_TRUE(rt.findPath("/Player/HUD/Hint")->activeSelf()) << "E tapped inside a frame uses the door";
}

// The row shows only what the player has, from the left; key 1 is whatever stands first.
TEST_F(ControlRules, NumberKeysPickTheSlotsInTheOrderTheRowShowsThem) {
  const struct {
    const char* has;  // item indices the player holds one or more of
    const char* key;
    int picks;  // the item that key puts in the hand
  } kCases[] = {
      {"3 4", "1", 3}, {"3 4", "2", 4},   {"3 4", "3", 99},
      {"6", "1", 6},   {"0 5 7", "3", 7}, {"0 1 2 3 4 5 6 7", "8", 7},
      {"1 6", "2", 6},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("holding ") + c.has + ", key " + c.key);
    std::string script = "call @InventoryScript.clearInventory\n";
    for (int k = 0; k < 8; ++k) script += "set @InventoryScript.counts." + std::to_string(k) + " 0\n";
    std::istringstream has(c.has);
    for (int k; has >> k;) script += "set @InventoryScript.counts." + std::to_string(k) + " 2\n";
    run(script + "call @InventoryScript.connectInventory\nframes 1\n" + tap(c.key) + "frames 2\n" +
        "expect @InventoryScript.currentIndex == " + std::to_string(c.picks) + "\n");
  }
}

// The topmost hidden object from o up, or null when o and all its parents are shown.
GameObject* hiddenPanelOf(GameObject& o) {
  GameObject* hidden = nullptr;
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) hidden = &t->gameObject();
  return hidden;
}

// Every panel of buttons a scene keeps hidden until its moment (a death, the pause, a record,
// game over), shown in turn: the mouse is free while it is up, a click at each of its buttons
// reaches that button, and once it hides again the view may have the mouse back.
TEST(ControlRulesPanels, EveryPanelWithButtonsFreesTheMouseAndTakesClicks) {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  prefs.setInt(HowToPlay::kSeenKey, 1);  // the how-to card would put every other panel away
  for (const char* scene : {"story-test", "village", "pies", "walkers"}) {
    SCOPED_TRACE(scene);
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow(scene));
    rt.step(kSceneFrame);
    Input& in = rt.module<Input>();
    Ui& ui = rt.module<Ui>();
    EXPECT_TRUE(in.cursorLocked()) << "playing, the view may capture the mouse";

    std::vector<Button*> buttons;
    rt.findObjectsOfType(buttons, true);
    std::vector<GameObject*> panels;
    for (Button* b : buttons) {
      GameObject* panel = hiddenPanelOf(b->gameObject());
      // A single control that shows and hides by itself (USE, THROW, a slot) is no panel.
      if (!panel || panel == &b->gameObject() || panel->get<Button>()) continue;
      if (std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.push_back(panel);
    }
    EXPECT_FALSE(panels.empty());
    for (GameObject* panel : panels) {
      SCOPED_TRACE(panel->path());
      panel->setActive(true);
      rt.step(kSceneFrame);
      int shown = 0;
      for (Button* b : buttons)
        shown +=
            b->gameObject().activeInHierarchy() && b->gameObject().transform().isChildOf(panel->transform());
      // A row whose buttons each wait for their own moment (the slots) shows none by itself.
      if (shown == 0) {
        panel->setActive(false);
        continue;
      }
      EXPECT_FALSE(in.cursorLocked()) << "the mouse stays captured over a panel of buttons";
      for (Button* b : buttons) {
        GameObject& o = b->gameObject();
        if (!o.activeInHierarchy() || !o.transform().isChildOf(panel->transform())) continue;
        ScreenRect r;
        ASSERT_TRUE(ui.screenRect(o, r));
        GameObject* under = ui.raycast(r.center());
        EXPECT_TRUE(under && (under == &o || under->transform().isChildOf(o.transform())))
            << o.path() << " is covered by " << (under ? under->path() : std::string("nothing"));
      }
      panel->setActive(false);
      rt.step(kSceneFrame);
      EXPECT_TRUE(in.cursorLocked());
    }
  }
  for (const char* scene : {"menu", "survival", "ending"}) {
    SCOPED_TRACE(scene);
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow(scene));
    rt.step(kSceneFrame);
    EXPECT_FALSE(rt.module<Input>().cursorLocked()) << "a screen of buttons keeps the mouse free";
  }
  Prefs::use(nullptr);
}

// With a death screen up, Esc opens no pause under it; with the pause up, Esc resumes.
TEST_F(ControlRules, EscOnADeathScreenDoesNothingAndOnThePauseResumes) {
  run("call /Bumko@AI.deathPlayer\nwait 3.5\n" + tap("Escape") + "frames 3\n");
  EXPECT_TRUE(rt.findPath("/HUD/DeathPanel")->activeSelf());
  EXPECT_FALSE(rt.findPath("/HUD/PausePanel")->activeSelf()) << "Esc opened the pause under the death panel";
  EXPECT_FALSE(rt.module<Input>().cursorLocked());
}

TEST_F(ControlRules, EscPausesAndEscAgainResumes) {
  run(tap("Escape") + "frames 3\n");
  EXPECT_TRUE(rt.findPath("/HUD/PausePanel")->activeSelf());
  EXPECT_FALSE(rt.module<Input>().cursorLocked());
  run(tap("Escape") + "frames 3\n");
  EXPECT_FALSE(rt.findPath("/HUD/PausePanel")->activeSelf());
  EXPECT_TRUE(rt.module<Input>().cursorLocked());
}

// Bumko comes for the player all the same, but only closes to his reach when a touch kills:
// before the start and on the peaceful level his body stops clear of the player's.
TEST_F(ControlRules, BumkoStopsHisBodyAtThePlayersWheneverHeDoesNotKill) {
  const struct {
    const char* what;
    const char* setup;
    bool kills;
  } kCases[] = {
      {"before the start", "", false},
      {"on Peaceful", "prefs set int sl 0\ncall @GameController.startGame\n", false},
      {"on Normal", "prefs set int sl 2\ncall @GameController.startGame\n", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(rt.scenes().loadNow("story-test"));  // a fresh night each time
    run("wait 0.5");
    run(std::string(c.setup) + "set /Bumko@Transform.position 0,0,-28\nframes 1\n");
    const float stop = rt.findPath("/Bumko")->get<BumkoStandOff>()->bodyDistance;
    float nearest = 1e9f;
    for (int f = 0; f < 600; ++f) {
      rt.step(kSceneFrame);
      GameObject* player = rt.findPath("/Player");
      if (!player->activeSelf()) break;  // killed
      glm::vec3 d = rt.findPath("/Bumko")->transform().position() - player->transform().position();
      d.y = 0.0f;
      nearest = std::min(nearest, glm::length(d));
    }
    if (c.kills) {
      EXPECT_FALSE(rt.findPath("/Player")->activeSelf()) << "his reach no longer touches the player";
    } else {
      EXPECT_TRUE(rt.findPath("/Player")->activeSelf());
      EXPECT_GE(nearest, stop - 0.1f) << "his body came closer than his stopping distance";
      EXPECT_LE(nearest, stop + 0.8f) << "he never came";
    }
  }
}

}  // namespace
}  // namespace yolka::test
