// The stove: its fire, baking and boiling, and what a use does with each item.

#include "engine/core/Log.h"
#include "tests/game/household/Household.h"

namespace yolka::test {
namespace {

TEST(StoveFire, BurnsOneUnitEverySixSecondsAndGoesOutAtZero) {
  Household h;
  EXPECT_EQ(Household::shown(h.logs), 0);  // hidden at start, whatever the scene showed
  h.stove->drovaCount = 2.0f;              // as the start trigger stocks it: the display waits for the tick
  h.fire->setActive(true);
  h.seconds(5.9);
  EXPECT_EQ(h.woodText->text, "");
  h.seconds(0.2);
  EXPECT_EQ(h.stove->drovaCount, 1.0f);
  EXPECT_EQ(h.woodText->text, "1");
  EXPECT_FLOAT_EQ(h.woodBar->fill(), 1.0f / 28.0f);
  EXPECT_EQ(Household::shown(h.logs), 1);
  EXPECT_TRUE(h.logs[0]->activeSelf());
  EXPECT_TRUE(h.fire->activeSelf());
  h.seconds(6.0);
  EXPECT_EQ(h.stove->drovaCount, 0.0f);
  EXPECT_EQ(Household::shown(h.logs), 0);
  EXPECT_FALSE(h.fire->activeSelf());

  // With nothing to burn a tick changes nothing, not even a fire shown by hand.
  h.fire->setActive(true);
  h.seconds(12.0);
  EXPECT_EQ(h.stove->drovaCount, 0.0f);
  EXPECT_TRUE(h.fire->activeSelf());
}

TEST(StoveFire, ShortRowOfLogsIsLoggedAndEndsTheBurning) {
  Household h;
  h.stove->drova.resize(3);
  h.stove->drovaCount = 10.0f;
  LogCapture log;
  h.seconds(6.1);
  EXPECT_TRUE(log.contains("drova holds 3 objects")) << log.text();
  EXPECT_EQ(h.stove->drovaCount, 9.0f);
  h.seconds(6.0);
  EXPECT_EQ(h.stove->drovaCount, 9.0f);
}

}  // namespace
}  // namespace yolka::test
