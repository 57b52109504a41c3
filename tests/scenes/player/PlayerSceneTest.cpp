// The player in story-test, driven through the console as a QA script would:
// fingers on the on-screen controls, presses of its buttons, and what follows
// in the world. No trigger command anywhere: the physics delivers the hits.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Ui.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

// Loads story-test once for each test and drives it with console scripts. The console refers to rt
// and prefs, so they must stay declared before it.
struct StoryPlayer : ::testing::Test {
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;

  void SetUp() override {
    // Comes before the scene loads, so that code reading Prefs during the load gets this test's
    // own store.
    Prefs::use(&prefs);
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("story-test"));
    driveFromConsole(console, rt);
    run("frames 1");
  }
  // Prefs holds a plain pointer to a member of this fixture, so it is cleared before that member
  // is destroyed.
  void TearDown() override { Prefs::use(nullptr); }

  void run(const std::string& script) {
    std::istringstream in(script);
    // The whole script must succeed, including its expect lines. The streams are never cleared, so
    // a failure prints everything since the test began.
    EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
  }
  double number(const std::string& field) {
    std::string error;
    auto v = console.read(field, error);
    EXPECT_TRUE(v && v->isNumber()) << field << ": " << error;
    return v ? v->number() : NAN;
  }
  glm::vec3 position(const char* path) {
    GameObject* o = rt.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    // Every ordered comparison with NaN is false, so a missing object fails the caller's range
    // checks as well and does not crash.
    return o ? o->transform().position() : glm::vec3(NAN);
  }
  // A control's centre and size on the screen, for the touch commands.
  ScreenRect rect(const char* path) {
    ScreenRect r;
    GameObject* o = rt.findPath(path);
    EXPECT_TRUE(o && Ui::of(rt).screenRect(*o, r)) << path;
    return r;
  }
  static std::string at(glm::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
  // "touch down" on the move stick, then pushed fully forward.
  std::string stickForward(int finger) {
    // The push is 0.45 of the control's height, just inside its top edge: 90 up for a stick 200
    // high. The frame between down and move lets the touch register first. No touch up follows, so
    // the finger stays on the stick for the rest of the script.
    const ScreenRect r = rect("/Player/HUD/MoveStick");
    const glm::vec2 c = r.center();
    return "touch down " + std::to_string(finger) + " " + at(c) + "\nframes 1\ntouch move " +
           std::to_string(finger) + " " + at(c + glm::vec2(0, r.size().y * 0.45f)) + "\n";
  }
};

TEST_F(StoryPlayer, HoldingTheMoveStickForwardForTwoSecondsWalksSevenToEightAndAHalfMetres) {
  const glm::vec3 start = position("/Player");
  // At the walking speed of 4, which the next test checks, two seconds make about 8 metres; the
  // range leaves room for getting up to speed.
  run(stickForward(1) + "wait 2\n");
  const glm::vec3 moved = position("/Player") - start;
  EXPECT_GE(moved.z, 7.0f);
  EXPECT_LE(moved.z, 8.5f);
  EXPECT_NEAR(moved.x, 0.0f, 0.2f);
}

TEST_F(StoryPlayer, RunningReachesSixWhileTheBarFallsThenFourOnceItIsEmpty) {
  const glm::vec2 run = rect("/Player/HUD/Run").center();
  // The local variable run hides the method, hence this->. Finger 2 goes down on the button and is
  // never lifted, so the fall from 6 to 4 comes from the empty bar and not from a release. The bar
  // is checked 1 second into the run and again at 4.2 seconds, and the speed 0.6 seconds later.
  this->run(stickForward(1) + "wait 0.3\ntouch down 2 " + at(run) +
            "\nwait 1\n"
            "expect @FirstPersonController._speed == 6\n"
            "expect @Stamina.isrunning == true\n"
            "expect /Player/HUD/StaminaBar/Fill@Image.fill < 0.9\n"
            "wait 3.2\n"
            "expect @Stamina.isrunning == false\n"
            "expect /Player/HUD/StaminaBar/Fill@Image.fill < 0.1\n"
            "wait 0.6\n"
            "expect @FirstPersonController._speed == 4\n"
            "expect @FirstPersonController.isrun == false\n");
}

TEST_F(StoryPlayer, DraggingTheLookAreaFarUpwardStopsAtMinusNinety) {
  std::string script = "touch down 3 640 150\nframes 1\n";
  // Eleven moves of 50 pixels, one per frame, so the drag arrives as a steady motion and not as
  // one jump.
  for (int y = 200; y <= 700; y += 50) script += "touch move 3 640 " + std::to_string(y) + "\nframes 1\n";
  run(script + "touch up 3 640 700\nframes 1\nexpect @FirstPersonController._targetPitch == -90\n");
}

TEST_F(StoryPlayer, AThrownStoneKnocksBumkoDownWithinASecond) {
  // Three items go into index 4 and one is thrown, which leaves 2. Bumko is moved close first, so
  // that the stone can reach him within the second.
  run("call @InventoryScript.addInventory 4 3\n"
      "set /Bumko@Transform.position 0,0,-35\n"
      "frames 1\n"
      "expect distance /Player /Bumko < 6\n"
      "press /Player/HUD/Slots/Slot4\n"
      "frames 1\n"
      "expect @InventoryScript.currentIndex == 4\n"
      "press /Player/HUD/Throw\n"
      "wait 1\n"
      "expect @AI.isLay == true\n"
      "expect @InventoryScript.counts.4 == 2\n");
}

TEST_F(StoryPlayer, TheKeyPickedUpOpensTheLockedDoorOnTheSecondUse) {
  // Standing at the first spot for five frames is enough to pick the key up. The player is then
  // put in front of the door and turned to face it, with the key owned but not selected.
  run("set /Player@Transform.position 2,0,-45\n"
      "frames 5\n"
      "expect @InventoryScript.counts.7 == 1\n"
      "set /Player@Transform.position -4.6,0,-38.5\n"
      "set /Player@Transform.eulerAngles 0,-90,0\n"
      "frames 2\n"
      "press /Player/HUD/Use\n"
      "frames 1\n");
  // The script is split here because the hint is checked from C++ between the two uses.
  EXPECT_TRUE(rt.findPath("/Player/HUD/Hint")->activeSelf()) << "locked, and the key is not in the hand";
  // With the key in hand, the first use spends it and unlocks the door without opening it; the
  // second swings the right leaf to 100 while the left stays at 0.
  run("press /Player/HUD/Slots/Slot7\n"
      "frames 2\n"
      "press /Player/HUD/Use\n"
      "frames 2\n"
      "expect /LockedYard/LeftLeafHinge/LeftLeaf@DoorKey.key == true\n"
      "expect @InventoryScript.counts.7 == 0\n"
      "press /Player/HUD/Use\n"
      "wait 1\n"
      "expect /LockedYard/RightLeafHinge/RightLeaf@DoorSwing.angle == 100\n"
      "expect /LockedYard/LeftLeafHinge/LeftLeaf@DoorSwing.angle == 0\n");
}

// Each slot calls the player's own inventory with its own index, and no other slot's.
TEST_F(StoryPlayer, EachSlotPutsItsOwnItemInTheHand) {
  std::string script;
  // One of each item, so that no slot is empty when it is pressed.
  for (int k = 0; k < 8; ++k) script += "call @InventoryScript.addInventory " + std::to_string(k) + " 1\n";
  // All eight slots in mixed order. None is one higher than the slot before it, so a button that
  // merely stepped to the next item would fail.
  for (int k : {3, 0, 7, 1, 6, 2, 5, 4}) {
    const std::string slot = std::to_string(k);
    script += "press /Player/HUD/Slots/Slot" + slot +
              "\nframes 1\nexpect @InventoryScript.currentIndex == " + slot + "\n";
  }
  run(script);
}

}  // namespace
}  // namespace yolka::test
