// The household night of household-night.script, played with the player's
// controls only: logs chopped into firewood and picked up, the stove burning,
// a flour bag sculpted into twelve pies, the tray baked and paid for, the
// kettle filled at the well and boiled into five mugs, the night started by
// the threshold and finished at the gate. The script checks each step; here
// the finish is checked against the record that was stored before the night.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/story/timerGame.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

struct Record {
  int min, sec;
};

struct NightCase {
  const char* name;
  std::optional<Record> before;  // none: an empty store
  bool replaced;
};

TEST(HouseholdNight, PlayedWithThePlayersControlsAndFinishedByTheRecordRules) {
  const NightCase cases[] = {
      {"first night", std::nullopt, true},
      {"a slower record", Record{50, 30}, true},
      {"a faster record", Record{1, 5}, false},
  };
  std::ifstream file(YOLKA_HOUSEHOLD_NIGHT);
  ASSERT_TRUE(file) << YOLKA_HOUSEHOLD_NIGHT;
  std::stringstream script;
  script << file.rdbuf();

  for (const NightCase& k : cases) {
    SCOPED_TRACE(k.name);
    MemoryPrefStore prefs;
    Prefs::use(&prefs);
    prefs.setInt(keys::kSl, 0);
    if (k.before) {
      prefs.setInt(keys::kRecMin, k.before->min);
      prefs.setInt(keys::kRecSec, k.before->sec);
    }
    {
      Runtime rt;
      openHeadlessScenes(rt);
      ASSERT_TRUE(rt.scenes().loadNow("household-test"));
      Console console(rt, prefs);
      driveFromConsole(console, rt);
      std::istringstream in(script.str());
      std::ostringstream out, err;
      ASSERT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();

      const timerGame& clock = timerGame::instance();
      ASSERT_TRUE(clock.stop);
      ASSERT_GE(clock.minutes, 1);  // the night takes over a minute: the faster record holds
      const Record expected = k.replaced ? Record{clock.minutes, clock.second} : *k.before;
      EXPECT_EQ(prefs.getInt(keys::kRecMin, -1), expected.min);
      EXPECT_EQ(prefs.getInt(keys::kRecSec, -1), expected.sec);
      EXPECT_EQ(clock.minutes_record->text, timerGame::twoDigits(expected.min));
      EXPECT_EQ(clock.second_record->text, timerGame::twoDigits(expected.sec));
      EXPECT_EQ(prefs.getInt(keys::slzh(0), 0), 1);
      EXPECT_FALSE(prefs.hasKey(keys::slzh(2)));
    }
    Prefs::use(nullptr);
  }
}

}  // namespace
}  // namespace yolka::test
