/*
 * Loads the scene at build index 0 and presses its buttons through Ui, checking after one frame
 * that the named scene is active, or that quitting was requested.
 */
#include <gtest/gtest.h>

#include "engine/os/Os.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

TEST(TitleMenu, ItsButtonsLeadToThePlayableScenesAndOut) {
  const std::pair<const char*, const char*> cases[] = {{"/MainMenu/StoryNight", "story-test"},
                                                       {"/MainMenu/Sandbox", "sandbox"}};
  for (auto [button, scene] : cases) {
    // Each press leaves the menu, so every button starts from a new world, as does the Exit check
    // below.
    TestWorld w;
    registerScenes(w.rt.scenes());
    ASSERT_TRUE(w.rt.scenes().loadNow(0));
    w.frames(1);
    std::string error;
    ASSERT_TRUE(w.rt.module<Ui>().press(*w.rt.findPath(button), &error)) << button << ": " << error;
    w.frames(1);
    EXPECT_EQ(w.rt.scenes().active().name, scene) << button;
  }
  TestWorld w;
  registerScenes(w.rt.scenes());
  ASSERT_TRUE(w.rt.scenes().loadNow(0));
  w.frames(1);
  ASSERT_TRUE(w.rt.module<Ui>().press(*w.rt.findPath("/MainMenu/Exit")));
  EXPECT_TRUE(quitRequested());
}

}  // namespace
}  // namespace yolka::test
