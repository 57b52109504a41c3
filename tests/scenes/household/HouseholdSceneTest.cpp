// household-test as the registry builds it: the layout loads without a bad
// line and every station, zone and panel is wired to what it needs.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

// Loads household-test without a window and drives it through console scripts, which hand contacts
// to zones, let time pass and check values as they go. Each test builds its own run, so the store
// starts with nothing but level 0 and no progress carries over. The scene must be loaded before a
// script runs, and what the script cannot compare easily is read afterwards from the store, the
// console or the active scene.
struct HouseholdRun {
  MemoryPrefStore prefs;
  Runtime rt;
  // Declared after the runtime and the store because it is built from both, and members are built
  // in the order they are declared.
  Console console{rt, prefs};
  std::ostringstream out, err;

  HouseholdRun() {
    Prefs::use(&prefs);
    prefs.setInt(keys::kSl, 0);  // nothing kills while the stations are looked at
    openHeadlessScenes(rt);
    driveFromConsole(console, rt);
  }
  ~HouseholdRun() { Prefs::use(nullptr); }

  // A failed script is reported but does not stop the test. The two streams are never emptied, so
  // the message also holds the output of earlier scripts in the same run.
  void run(const std::string& script) {
    std::istringstream in(script);
    EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
  }
};

TEST(HouseholdScene, LoadsAndRunsWithoutAComplaint) {
  HouseholdRun h;
  // Capturing starts after the scenes are registered but before the load, so complaints about the
  // layout are included.
  LogCapture log;
  ASSERT_TRUE(h.rt.scenes().loadNow("household-test"));
  h.run("wait 3\n");
  // Only the advert placements speak on a healthy night.
  for (const char* bad : {"error", "missing", "bad line", "unknown"})
    EXPECT_FALSE(log.contains(bad)) << bad << "\n" << log.text();
}

TEST(HouseholdScene, TheStartZoneStartsTheNightAndStocksTheStove) {
  HouseholdRun h;
  ASSERT_TRUE(h.rt.scenes().loadNow("household-test"));
  // Crossing the threshold fills the stove from 0 to 10 at once. After 6.1 s one log has burnt,
  // leaving 9, and both bars have begun to drain.
  h.run(
      "frames 2\n"
      "expect /Household/Stove@Pechka.drovaCount == 0\n"
      "trigger enter /Household/Night/Start /Player/Body\n"
      "expect /Household/Stove@Pechka.drovaCount == 10\n"
      "wait 6.1\n"
      "expect /Household/Stove@Pechka.drovaCount == 9\n"
      "expect /Household/Stove/Fire.active == true\n"
      "expect @GameController.barGolod.fill < 1\n"
      "expect @GameController.barZhazhda.fill < 1\n");
}

// Every trip in and out of the house crosses the threshold: only the first starts
// the night, so the bars drain once a second and the stove keeps its wood.
TEST(HouseholdScene, TheStartZoneStartsTheNightOnlyOnce) {
  HouseholdRun h;
  ASSERT_TRUE(h.rt.scenes().loadNow("household-test"));
  // The second contact goes to a zone that is already inactive, as the line before it checks. Had
  // it started the night again, the bars would drain twice as fast.
  h.run(
      "frames 2\n"
      "trigger enter /Household/Night/Start /Player/Body\n"
      "frames 2\n"
      "expect /Household/Night/Start.active == false\n"
      "trigger enter /Household/Night/Start /Player/Body\n"
      "wait 6.1\n"
      "expect /Household/Stove@Pechka.drovaCount == 9\n");
  std::string error;
  const auto fill = h.console.read("@GameController.barGolod.fill", error);
  ASSERT_TRUE(fill && fill->isNumber()) << error;
  // Six ticks take off 6 * 0.008 * 0.6 = 0.0288, leaving 0.9712. Twelve would leave 0.9424, far
  // outside the tolerance.
  EXPECT_NEAR(fill->number(), 1.0 - 6 * 0.008 * 0.6, 1e-4);  // level 0: six ticks, not twelve
}

TEST(HouseholdScene, TheFinishZoneStoresTheNightAndShowsTheRecord) {
  HouseholdRun h;
  ASSERT_TRUE(h.rt.scenes().loadNow("household-test"));
  // The clock runs 3.1 s and shows 3, stands still through the two-second wait, then runs one
  // second more to about 4.1 s, which is stored as 4. The extra tenth keeps the checks off the
  // edge of a whole second. StopClock and GoClock are entered by Body, the finish by Target.
  h.run(
      "wait 3.1\n"
      "trigger enter /Household/Night/StopClock /Player/Body\n"
      "wait 2\n"
      "expect @timerGame.second == 3\n"
      "trigger enter /Household/Night/GoClock /Player/Body\n"
      "wait 1\n"
      "trigger enter /Household/Night/Finish /Player/Target\n"
      "expect /Household/Night/Clock/Hud/Record.active == true\n"
      "prefs get recsec\n"
      "press /Household/Night/Clock/Hud/Record/On\n"
      "frames 2\n");
  // The store held no record, so this time becomes the record: 0 minutes and 4 seconds.
  EXPECT_EQ(h.prefs.getInt(keys::kRecMin, -1), 0);
  EXPECT_EQ(h.prefs.getInt(keys::kRecSec, -1), 4);
  EXPECT_EQ(h.prefs.getInt(keys::slzh(0), 0), 1);
  // Pressing On in the record panel is what leads to the ending; the script's last two frames let
  // the change happen.
  EXPECT_EQ(h.rt.scenes().active().name, "ending");
}

TEST(HouseholdScene, TheQuestsCountTheirThingsAndTheDeerAndTheGateReact) {
  HouseholdRun h;
  ASSERT_TRUE(h.rt.scenes().loadNow("household-test"));
  // The order is part of the test. The deer is visited once before the parrots and mushrooms are
  // found and once after, when the presents appear and the fence goes. The gate is tried without
  // the key, which shows Shut, and again with it, which shows Open instead. The slide comes last
  // of the quests that AllDone waits for, and the garland is checked only after both fuses.
  h.run(
      "frames 2\n"
      "trigger enter /Household/Quests/Deer /Player/Target\n"
      "expect /Household/Quests/Deer/Hud/Task1.active == false\n"
      "trigger enter /Household/Quests/Parrot0/Zone /Player/Target\n"
      "trigger enter /Household/Quests/Parrot1/Zone /Player/Target\n"
      "trigger enter /Household/Mushrooms/Mushroom0/Zone /Player/Target\n"
      "trigger enter /Household/Mushrooms/Mushroom1/Zone /Player/Target\n"
      "trigger enter /Household/Mushrooms/Mushroom2/Zone /Player/Target\n"
      "frames 2\n"
      "expect @SchetParrot.complete == true\n"
      "expect @SchechikGribov.complete == true\n"
      "expect /Household/Night/Quests/Hud/Mushrooms/Galka.active == true\n"
      "trigger enter /Household/Quests/Deer /Player/Target\n"
      "expect /Household/Quests/Deer/Hud/Task3.active == true\n"
      "expect /Household/Quests/Deer/Presents.active == true\n"
      "expect /Household/Quests/Deer/Fence.active == false\n"
      "trigger enter /Household/Quests/Gate /Player/Target\n"
      "expect /Household/Quests/Gate/Shut.active == true\n"
      "trigger enter /Household/Quests/Key/Zone /Player/Target\n"
      "trigger enter /Household/Quests/Gate /Player/Target\n"
      "expect /Household/Quests/Gate/Shut.active == false\n"
      "expect /Household/Quests/Gate/Open.active == true\n"
      "trigger enter /Household/Quests/Slide/Zone /Player/Target\n"
      "frames 1\n"
      "expect /Household/Night/Quests/Hud/AllDone.active == true\n"
      "trigger enter /Household/Quests/Fuse0/Zone /Player/Target\n"
      "trigger enter /Household/Quests/Fuse1/Zone /Player/Target\n"
      "expect /Household/Night/Quests/Hud/GarlandLit.active == true\n"
      "trigger enter /Household/Quests/FirstVisit /Player/Target\n"
      "expect /Household/Quests/SignFirst.active == true\n"
      "trigger enter /Household/Quests/ShowZone /Player/Body\n"
      "expect /Household/Quests/SignB.active == true\n");
}

}  // namespace
}  // namespace yolka::test
