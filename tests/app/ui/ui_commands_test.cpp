/*
 * Sends console command lines that press buttons and inject touches and keys, and checks both the
 * returned status and the effect on live UI components. The fixture puts a button and an on-screen
 * stick on one canvas, and tests go through run(), which writes to the shared out and err streams.
 * A press is checked straight after its command, while touches and keys need a stepped frame
 * before the stick and the Input module show them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "app/UiCommands.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

struct UiCommandsTest : ::testing::Test {
  TestWorld w;
  Console console{w.rt, w.prefs};
  std::ostringstream out, err;
  Button* button = nullptr;
  OnScreenStick* stick = nullptr;
  int clicks = 0;

  void SetUp() override {
    addUiCommands(console);
    // Same size as the canvas's reference resolution, so touch coordinates in the tests can be
    // written in layout units.
    w.rt.module<Ui>().setScreenSize({1280, 720});
    GameObject& canvas = w.rt.createObject("HUD");
    canvas.add<Canvas>().referenceResolution = {1280, 720};
    GameObject& b = w.rt.createObject("Play", &canvas.transform());
    b.add<RectTransform>().anchor({0, 0}).at({1100, 200}, {150, 150});
    b.add<Image>();
    button = &b.add<Button>();
    button->onClick.connect([this] { ++clicks; });
    GameObject& s = w.rt.createObject("Stick", &canvas.transform());
    s.add<RectTransform>().anchor({0, 0}).at({200, 200}, {200, 200});
    s.add<Image>();
    stick = &s.add<OnScreenStick>();
    stick->movementRange = 100;
  }
  Console::Status run(const char* line) { return console.execute(line, out, err); }
};

TEST_F(UiCommandsTest, PressClicksAndReportsWhyItCannot) {
  EXPECT_EQ(run("press /HUD/Play"), Console::Status::Ok) << err.str();
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  EXPECT_EQ(run("press /HUD/Play"), Console::Status::Error);
  // run() does not clear err, so the message is searched for inside the text gathered so far.
  EXPECT_NE(err.str().find("/HUD/Play is not interactable"), std::string::npos) << err.str();
  EXPECT_EQ(run("press /HUD/Nothing"), Console::Status::Error);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiCommandsTest, TouchAndKeyFeedInputForTheNextFrame) {
  EXPECT_EQ(run("touch down 7 200 200"), Console::Status::Ok) << err.str();
  EXPECT_EQ(run("touch move 7 250 200"), Console::Status::Ok);
  w.frames(1);
  // The touch moved 50 units right of where it went down; with movementRange 100 that gives 50 /
  // 100 = 0.5.
  EXPECT_EQ(stick->value(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(run("touch up 7 250 200"), Console::Status::Ok);
  EXPECT_EQ(run("key down Space"), Console::Status::Ok);
  w.frames(1);
  EXPECT_FALSE(stick->held());
  EXPECT_TRUE(w.rt.module<Input>().key(Key::Space));

  // In turn: a finger id that is no number, an unknown phase, a missing coordinate, a NaN
  // coordinate, an unknown key and an unknown key action.
  const char* bad[] = {"touch down x 1 2",   "touch press 1 1 2", "touch down 1 1",
                       "touch down 1 nan 2", "key down Hyper",    "key hold W"};
  for (const char* line : bad) EXPECT_EQ(run(line), Console::Status::Error) << line;
}

}  // namespace
}  // namespace yolka::test
