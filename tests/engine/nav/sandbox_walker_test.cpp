// The sandbox's walker crosses to its target round the barn, driven from the console.

#include <sstream>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "engine/prefs/PrefStore.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

TEST(SandboxWalker, ReachesTheTargetRoundTheBarnWithin30Seconds) {
  TestWorld world;
  registerScenes(world.rt.scenes());
  ASSERT_TRUE(world.rt.scenes().loadNow("sandbox"));
  Console console(world.rt, world.prefs);
  // Gives the console a way to let time pass: the script's wait runs frames of this test's world,
  // each world.dt long.
  console.setStepper([&](int n) { world.frames(n); }, world.dt);
  std::ostringstream out, err;
  std::string error;
  // The position is read from the scene and pasted into the script as text, so the test holds no
  // coordinates that would go stale when the scene is edited.
  auto target = console.read("/Target@Transform.position", error);
  ASSERT_TRUE(target) << error;
  // Makes sure the walker starts far away. Without this, the final check for less than 1 could
  // pass with no walking at all.
  ASSERT_EQ(console.execute("expect distance /Walker /Target > 39", out, err), Console::Status::Ok)
      << err.str();
  std::istringstream script("set /Walker@NavMeshAgent.destination " + target->format() +
                            "\n"
                            "wait 30\n"
                            "expect distance /Walker /Target < 1\n"
                            "expect /Target@ZoneCounter.inside == 1\n"
                            "expect /Target@ZoneCounter.last == \"/Walker\"\n");
  EXPECT_EQ(console.runScript(script, out, err), Console::Status::Ok) << out.str() << err.str();
}

}  // namespace
}  // namespace yolka::test
