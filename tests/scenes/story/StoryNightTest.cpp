// The story-test scene driven through the console, as a QA script would:
// in-process for the night's rules, and once through the yolka executable with
// the difficulty stored by an earlier run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "tests/support/HeadlessScenes.h"
#include "tests/support/RunYolka.h"

namespace yolka::test {
namespace {

// The scene as the headless runner builds it: seed 1, 60 frames a second.
struct SceneRun {
  // Declared first, so it outlives rt and console, which are destroyed before it.
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;

  // The level is stored before the scenes open, so the scene finds it when it loads; nullopt
  // leaves the key unset. The load is checked with EXPECT because gtest's ASSERT macros return,
  // which a constructor can't do.
  explicit SceneRun(std::optional<int> level) {
    Prefs::use(&prefs);
    if (level) prefs.setInt(keys::kSl, *level);  // as a previous run left it
    openHeadlessScenes(rt);
    EXPECT_TRUE(rt.scenes().loadNow("story-test"));
    driveFromConsole(console, rt);
  }
  // The body runs before the members are destroyed, so the global pointer is cleared while prefs
  // is still alive.
  ~SceneRun() { Prefs::use(nullptr); }

  // Runs the lines; every expectation in them must hold.
  void run(const std::string& script) {
    std::istringstream in(script);
    const Console::Status s = console.runScript(in, out, err);
    EXPECT_EQ(s, Console::Status::Ok) << out.str() << err.str();
  }
  // A field that can't be read fails the test and gives NaN. NaN equals nothing, so a loop waiting
  // on a value, as in the toilet test, ends instead of running on.
  float number(const std::string& field) {
    std::string error;
    auto v = console.read(field, error);
    EXPECT_TRUE(v && v->isNumber()) << field << ": " << error;
    return v ? static_cast<float>(v->number()) : NAN;
  }
};

// The stored level and the factor by which it scales the base drain of 0.008 a tick.
struct DrainCase {
  int level;
  float x;
};
class NightDrain : public ::testing::TestWithParam<DrainCase> {};

TEST_P(NightDrain, TenSecondsTakeTenTicksOfTheLevelsDrain) {
  const DrainCase c = GetParam();
  SceneRun night(c.level);
  const float tick = 0.008f * c.x;
  // The script allows one tick either way, and the checks after it pin the value to ten. On level
  // 4 a tick is 0.0136, so the window is 0.8504 to 0.8776 and the exact value 0.864.
  night.run(
      "call @GameController.startGame\nwait 10\n"
      "expect @GameController.barGolod.fill >= " +
      std::to_string(1.0f - 11 * tick) +
      "\n"
      "expect @GameController.barGolod.fill <= " +
      std::to_string(1.0f - 9 * tick) + "\n");
  EXPECT_NEAR(night.number("@GameController.barGolod.fill"), 1.0f - 10 * tick, 1e-5f);
  EXPECT_NEAR(night.number("@GameController.barZhazhda.fill"), 1.0f - 10 * tick, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, NightDrain,
                         ::testing::Values(DrainCase{0, 0.6f}, DrainCase{2, 1.1f}, DrainCase{4, 1.7f}));

// The bar is emptied by hand, since even level 4's 0.0136 a second would take about 74 s. Drinking
// must then undo all three changes, not just the speed.
TEST(StoryNight, ThirstyDovanHuntsWideOnLevelThreeUntilHeDrinks) {
  SceneRun night(3);
  night.run(
      "call @GameController.startGame\n"
      "wait 2\n"
      "set @GameController.barZhazhda.fill 0\n"
      "wait 1\n"
      "expect @Ghost.ghostSpeed == 12\n"
      "expect @Ghost.flyingRadius == 700\n"
      "expect @Ghost.attackRadius == 700\n"
      "call @GameController.addZhazhda\n"
      "wait 1\n"
      "expect @Ghost.ghostSpeed == 5\n"
      "expect @Ghost.flyingRadius == 70\n"
      "expect @Ghost.attackRadius == 70\n");
}

TEST(StoryNight, PauseButtonFreezesBarsAndKnockDowns) {
  SceneRun night(2);
  night.run(
      "call @GameController.startGame\nwait 1.5\ntrigger enter /Bumko /Props/Mug\npress /HUD/PauseButton\n"
      "expect /HUD/PausePanel.active == true\n");
  const float fed = night.number("@GameController.barGolod.fill");
  // Ten seconds is well past the four-second knock-down, so he can still be lying only if its
  // timer stands still too.
  night.run("wait 10\nexpect @AI.isLay == true\nexpect @AI.nav.isStopped == true\n");
  // Exact equality is meant: a paused bar isn't written to, so not even rounding may change it.
  EXPECT_EQ(night.number("@GameController.barGolod.fill"), fed);
  // 4.1 s covers a whole knock-down, however little of it had passed before the pause.
  night.run("press /HUD/PausePanel/Resume\nwait 4.1\nexpect @AI.isLay == false\n");
  EXPECT_LT(night.number("@GameController.barGolod.fill"), fed);
}

TEST(StoryNight, LowHungerOffersARewardedTopUp) {
  SceneRun night(2);
  night.run(
      "call @GameController.startGame\nwait 0.5\nset @GameController.barGolod.fill 0.1\n"
      "expect /HUD/AdGolod.active == false\nwait 1\nexpect /HUD/AdGolod.active == true\n"
      "expect /HUD/AdZhazhda.active == false\npress /HUD/AdGolod\nframes 2\n");
  // One tick falls between setting the bar and the press: 0.1 - 0.0088 = 0.0912, plus the reward
  // of 0.2 makes 0.2912. The script ends just after 1.5 s, before a second tick.
  EXPECT_NEAR(night.number("@GameController.barGolod.fill"), 0.1f - 0.008f * 1.1f + 0.2f, 1e-5f);
}

// The whole chain through physics and navigation: a cucumber sends Bumko to
// the toilet, whose trigger takes him in; hunger stands still while he sits.
TEST(StoryNight, PoisonedBumkoWalksToTheToiletAndSitsHisTime) {
  SceneRun night(4);  // 15 s on the toilet
  night.run(
      "call @GameController.startGame\nwait 1\ntrigger enter /Bumko /Props/Ogurez\nexpect @AI.otrav == "
      "true\n");
  int frames = 0;
  // Steps single frames, so the timing below starts within a frame of his sitting down. The limit
  // of 1800 frames is 30 s.
  while (night.number("@ToiletController.sret") == 0.0f && frames < 30 * 60) {
    night.run("frames 1\n");
    ++frames;
  }
  ASSERT_LT(frames, 30 * 60) << "Bumko never reached the toilet";
  night.run(
      "expect /Bumko.active == false\nexpect @AI.otrav == false\nexpect /HUD/SratText.active == true\n");
  const float sitting = night.number("@GameController.barGolod.fill");
  // 14.9 s and then 0.2 s more straddle the 15 s sitting, so leaving too early fails as well as
  // leaving too late.
  night.run("wait 14.9\nexpect @ToiletController.sret == true\n");
  EXPECT_EQ(night.number("@GameController.barGolod.fill"), sitting);
  // The last second lets a drain tick fall, which the comparison below needs.
  night.run("wait 0.2\nexpect @ToiletController.sret == false\nexpect /Bumko.active == true\nwait 1\n");
  EXPECT_LT(night.number("@GameController.barGolod.fill"), sitting);
}

// The player is never moved, so Bumko has to find and reach him unaided within 30 s.
TEST(StoryNight, BumkoCatchesAStandingPlayer) {
  SceneRun night(2);
  night.run(
      "call @GameController.startGame\nwait 30\nexpect /Player.active == false\nexpect "
      "/HUD/DeathPanel.active == true\n");
}

// On level 0 he never kills, so he comes all the way (70 m at 2 m/s): he must stand at the
// player's body, not inside the camera.
// On the peaceful level he stops with his bulk clear of the player, not belly to belly.
TEST(StoryNight, BumkoStopsAtThePlayersBody) {
  SceneRun night(0);
  night.run(
      "call @GameController.startGame\nwait 45\nexpect /Player.active == true\n"
      "expect distance /Bumko /Player >= 2.3\nexpect distance /Bumko /Player <= 3.2\n");
}

// ---------------------------------------------------------------- the executable

namespace fs = std::filesystem;

// Appends to output instead of replacing it, so a caller that wants one run's text clears it
// first.
int yolka(const std::string& args, const std::string& input, std::string& output) {
  const RunResult r = runYolka(args, input);
  output += r.out;
  return r.code;
}

TEST(StoryNightExecutable, DifficultyStoredByAnEarlierRunSetsTheDrain) {
  // The process id keeps test processes running at the same time off each other's database.
  const fs::path db = fs::temp_directory_path() / ("yolka-story-" + std::to_string(::getpid()) + ".db");
  fs::remove(db);
  std::string out;
  ASSERT_EQ(yolka("--headless --prefs " + db.string() + " --script -", "prefs set int sl 4\n", out), 0)
      << out;
  const float tick = 0.008f * 1.7f;
  const std::string script =
      "call @GameController.startGame\nwait 10\nget @GameController.barGolod.fill\n"
      "expect @GameController.barGolod.fill >= " +
      std::to_string(1.0f - 11 * tick) +
      "\n"
      "expect @GameController.barGolod.fill <= " +
      std::to_string(1.0f - 9 * tick) + "\n";
  // Drops the first run's text, so the search below sees only the second run.
  out.clear();
  EXPECT_EQ(yolka("--headless --scene story-test --prefs " + db.string() + " --script -", script, out), 0)
      << out;
  // Ten ticks of 0.0136 from a full bar leave 0.864; matching the start of the number lets further
  // digits follow.
  EXPECT_NE(out.find("@GameController.barGolod.fill = 0.864"), std::string::npos) << out;
  // SQLite may leave -wal and -shm files beside the database; removing one that isn't there is no
  // error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
}

}  // namespace
}  // namespace yolka::test
