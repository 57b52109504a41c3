// The ending screen picks its ending from the stored difficulty and thirst.

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/StoredKeys.h"
#include "game/household/Konzovka.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

struct EndingCase {
  std::optional<int> level;     // none: no "sl" stored (2)
  std::optional<float> thirst;  // none: no "zhazhda" stored (1)
  bool good;
};

// Both conditions must hold: a level of at least 2 and a thirst value strictly above 0.5. Level 2
// with 0.5 is therefore bad and with 0.50001 good, while level 1 is bad even at 1.0. With nothing
// stored, the defaults of 2 and 1 give the good ending.
TEST(Ending, GoodOnlyFromLevelTwoWithMoreThanHalfTheDrinkLeft) {
  const EndingCase cases[] = {
      {3, 0.8f, true},
      {1, 0.8f, false},
      {1, 1.0f, false},
      {2, 0.5f, false},
      {2, 0.50001f, true},
      {4, 0.0f, false},
      {0, 0.9f, false},
      {std::nullopt, std::nullopt, true},
      {std::nullopt, 0.2f, false},
  };
  for (const EndingCase& k : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "sl " << k.level.value_or(-1) << " zhazhda " << k.thirst.value_or(-1));
    // A new world for each case, so an ending remembered by one case cannot show up in the next.
    TestWorld w;
    if (k.level) w.prefs.setInt(keys::kSl, *k.level);
    if (k.thirst) w.prefs.setFloat(keys::kZhazhda, *k.thirst);
    GameObject* good = nullptr;
    GameObject* bad = nullptr;
    {
      Runtime::BuildScope scope(w.rt);
      good = &w.rt.createObject("Good");
      bad = &w.rt.createObject("Bad");
      good->setActive(false);
      bad->setActive(false);
      auto& end = w.rt.createObject("Ending").add<Konzovka>();
      end.good = *good;
      end.bad = *bad;
    }
    w.frames(1);
    EXPECT_EQ(good->activeSelf(), k.good);
    EXPECT_EQ(bad->activeSelf(), !k.good);
    EXPECT_EQ(w.prefs.hasKey(keys::end(1)), k.good);
    EXPECT_EQ(w.prefs.hasKey(keys::end(0)), !k.good);
    // Index 1 is the good ending and 0 the bad one. The ending reached is stored as 1, and the
    // other key stays absent.
    EXPECT_EQ(w.prefs.getInt(keys::end(k.good ? 1 : 0), 0), 1);
  }
}

TEST(Ending, MissingScreenIsLoggedAndNotRemembered) {
  TestWorld w;
  w.prefs.setInt(keys::kSl, 3);
  LogCapture log;
  {
    Runtime::BuildScope scope(w.rt);
    w.rt.createObject("Ending").add<Konzovka>();
  }
  w.frames(1);
  // Level 3 with the default thirst calls for the good ending, but its screen was not set, so
  // start ends before the ending is stored.
  EXPECT_FALSE(w.prefs.hasKey(keys::end(1)));
  EXPECT_TRUE(log.contains("good")) << log.text();
}

}  // namespace
}  // namespace yolka::test
