// The stove: its fire, baking and boiling, and what a use does with each item.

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
  // 6.1 s in all, just past the first tick. One unit is left, so the bar shows 1 of 28 and one log
  // is visible.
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
  // Twelve more seconds cover two further ticks, and the count must not drop below zero.
  h.seconds(12.0);
  EXPECT_EQ(h.stove->drovaCount, 0.0f);
  EXPECT_TRUE(h.fire->activeSelf());
}

TEST(StoveFire, ShortRowOfLogsIsLoggedAndEndsTheBurning) {
  Household h;
  // Three log objects cannot show the nine that remain after the first tick.
  h.stove->drova.resize(3);
  h.stove->drovaCount = 10.0f;
  LogCapture log;
  h.seconds(6.1);
  EXPECT_TRUE(log.contains("drova holds 3 objects")) << log.text();
  // The unit is taken off before the row is drawn, so the count is 9 although drawing failed. The
  // failure ends the repeating burn, and another six seconds leave it at 9.
  EXPECT_EQ(h.stove->drovaCount, 9.0f);
  h.seconds(6.0);
  EXPECT_EQ(h.stove->drovaCount, 9.0f);
}

TEST(StoveWood, TakesOneLogAUseUpToTwentyNineAndTheLastEmptiesTheHand) {
  Household h;
  // Starts one short of a full bar, so three uses go through 28, 29 and a refusal.
  h.stove->drovaCount = 27.0f;
  h.hold(item::kFirewood, 3);
  h.stove->Interact();
  EXPECT_EQ(h.stove->drovaCount, 28.0f);
  EXPECT_EQ(h.woodText->text, "28");
  EXPECT_EQ(h.woodBar->fill(), 1.0f);
  EXPECT_TRUE(h.fire->activeSelf());
  EXPECT_EQ(Household::shown(h.logs), 28);
  h.stove->Interact();  // tested before adding: the 29th goes in
  EXPECT_EQ(h.stove->drovaCount, 29.0f);
  EXPECT_EQ(h.inv->counts[item::kFirewood], 1);
  EXPECT_EQ(h.inv->currentIndex, item::kFirewood);
  h.stove->Interact();  // full: nothing taken, and no hint
  EXPECT_EQ(h.stove->drovaCount, 29.0f);
  EXPECT_EQ(h.inv->counts[item::kFirewood], 1);
  EXPECT_FALSE(h.shownNamed("/HintCannot"));

  // Emptied by hand so that the refused log can go in; being the last, it also clears the hand and
  // hides its picture.
  h.stove->drovaCount = 0.0f;
  h.stove->Interact();
  EXPECT_EQ(h.inv->counts[item::kFirewood], 0);
  EXPECT_EQ(h.inv->currentIndex, item::kEmptyHand);
  EXPECT_FALSE(h.inv->imgs[item::kFirewood]->gameObject().activeSelf());
}

TEST(StoveHints, TheWrongItemShowsItsHintForThreeSeconds) {
  const struct {
    int item;  // in the hand (99: empty)
    const char* hint;
  } cases[] = {{item::kEmptyHand, "/HintCannot"}, {item::kLog, "/HintChop"},
               {item::kFlour, "/HintCannot"},     {item::kPies, "/HintCannot"},
               {item::kMugs, "/HintCannot"},      {item::kKettle, "/HintWater"}};  // without water
  for (const auto& k : cases) {
    SCOPED_TRACE(k.hint + std::to_string(k.item));
    // A new household for each case, so a hint and its timer cannot run over into the next.
    Household h;
    if (k.item != item::kEmptyHand) h.hold(k.item);
    h.stove->Interact();
    EXPECT_TRUE(h.shownNamed(k.hint));
    // A refused use leaves the item in the hand.
    EXPECT_EQ(h.inv->currentIndex, k.item);
    h.seconds(2.9);
    EXPECT_TRUE(h.shownNamed(k.hint));
    h.seconds(0.2);
    EXPECT_FALSE(h.shownNamed(k.hint));
  }
}

TEST(StoveHints, TheFirstHintToEndHidesThemAll) {
  Household h;
  h.hold(item::kLog);
  h.stove->Interact();
  h.seconds(2.0);
  h.hold(item::kFlour);
  h.stove->Interact();
  // The chop hint began at 0 s and the other at 2 s. At 3.1 s the first timer hides both, though
  // the second hint alone would have lasted until 5 s.
  h.seconds(1.1);
  EXPECT_FALSE(h.shownNamed("/HintChop"));
  EXPECT_FALSE(h.shownNamed("/HintCannot"));  // shown only 1 s ago
}

// The tray carried from the table, with n sculpted pies.
void carryTray(Household& h, int n) {
  h.sculpt(n);
  // Ending the sculpting is what hands over the tray: givePodnos is set and the inventory bar is
  // hidden until the stove takes it.
  h.table->stopLepka();
}

TEST(StoveBaking, TrayBakesOnlyWhileThereIsWoodAndComesBackAsPies) {
  Household h;
  carryTray(h, 5);
  ASSERT_TRUE(h.table->givePodnos);
  EXPECT_FALSE(h.inventoryBar->activeSelf());
  EXPECT_EQ(h.inv->currentIndex, item::kEmptyHand);
  h.stove->Interact();  // empty hand, but the tray: no hint
  EXPECT_FALSE(h.shownNamed("/HintCannot"));
  EXPECT_FALSE(h.table->givePodnos);
  EXPECT_TRUE(h.inventoryBar->activeSelf());
  EXPECT_FALSE(h.trayHand->activeSelf());
  EXPECT_TRUE(h.shownNamed("/Stove/Tray"));
  EXPECT_TRUE(h.shownNamed("/Baking"));
  EXPECT_EQ(Household::shown(h.baking), 5);

  h.seconds(5.0);  // no wood: no progress
  EXPECT_EQ(h.bakeBar->fill(), 0.0f);
  // The 3 s and 5 s that follow add up to more than one six-second burn interval, so the tick
  // falls inside them wherever it stood at this point.
  h.stove->drovaCount = 1.0f;  // burns out at the next burn tick
  h.seconds(3.0);
  const float before = h.bakeBar->fill();
  EXPECT_GT(before, 0.0f);
  h.seconds(5.0);
  EXPECT_EQ(h.stove->drovaCount, 0.0f);
  const float stalled = h.bakeBar->fill();
  EXPECT_LT(stalled, 1.0f);
  h.seconds(4.0);
  EXPECT_EQ(h.bakeBar->fill(), stalled);  // stalled while the fire is out
  EXPECT_FALSE(h.shownNamed("/TakePies"));

  h.hold(item::kFirewood, 1);
  h.stove->Interact();
  h.stove->drovaCount += 9.0f;  // enough to finish
  // Counts the one-second ticks still missing. Rounding is needed because a float quotient such as
  // 7.9999 would be cut to 7 by the cast alone.
  const int ticksLeft = static_cast<int>(std::lround((1.0f - stalled) / Pechka::kProgressStep));
  // Stops half a second before the last tick; the 0.6 s below then ends 0.1 s after it.
  h.seconds(ticksLeft - 0.5);
  EXPECT_FALSE(h.stove->completeBake);
  h.seconds(0.6);
  EXPECT_TRUE(h.stove->completeBake);
  EXPECT_EQ(h.bakeBar->fill(), 1.0f);
  EXPECT_TRUE(h.shownNamed("/TakePies"));
  EXPECT_TRUE(h.shownNamed("/Baked"));
  EXPECT_FALSE(h.shownNamed("/Baking"));

  // Read before the pies are taken, so the check covers the gain of 70 and not the starting sum.
  // The new total has to reach the stored preferences too.
  const int coins = h.money->money;
  h.stove->givePirog();
  EXPECT_EQ(h.inv->counts[item::kPies], 5);
  EXPECT_EQ(h.money->money, coins + 70);
  EXPECT_EQ(h.prefs.getInt("money", 0), coins + 70);
  EXPECT_FALSE(h.shownNamed("/Stove/Tray"));
  EXPECT_FALSE(h.shownNamed("/TakePies"));
  EXPECT_EQ(h.bakeBar->fill(), 0.0f);
  // Taking the pies also clears the table's count and its sculpted pies, so the next batch starts
  // from zero.
  EXPECT_EQ(h.table->pirogCount, 0);
  EXPECT_EQ(Household::shown(h.sculpted), 0);
}

TEST(StoveBaking, SteadyFireTakesTenTicksAndAnyBatchPaysSeventy) {
  // The pies follow the batch, 2 or 13, while the pay stays at 70 for both.
  for (int batch : {2, 13}) {
    Household h;
    carryTray(h, batch);
    // Far more wood than ten seconds can burn, so the fire cannot interrupt the progress.
    h.stove->drovaCount = 20.0f;
    h.stove->Interact();
    h.seconds(9.0);
    EXPECT_FALSE(h.stove->completeBake);
    h.seconds(1.0);
    EXPECT_TRUE(h.stove->completeBake);
    h.stove->givePirog();
    EXPECT_EQ(h.money->money, 70);
    EXPECT_EQ(h.inv->counts[item::kPies], batch);
  }
}

TEST(StoveBoiling, FilledKettleBoilsIntoFiveMugsAndComesBackEmpty) {
  Household h;
  h.hold(item::kKettle);
  // Set directly instead of going through the well, which would need its own second of waiting.
  h.inv->water = true;
  // Starting from two shows that the tea adds its five mugs to those already there, making 7, and
  // does not replace them.
  h.inv->counts[item::kMugs] = 2;
  h.stove->drovaCount = 10.0f;
  h.stove->Interact();
  EXPECT_FALSE(h.shownNamed("/HintWater"));
  // The kettle leaves the inventory while it stands on the stove; giveTea() puts it back without
  // water, so it has to be filled again.
  EXPECT_EQ(h.inv->counts[item::kKettle], 0);
  EXPECT_FALSE(h.inv->water);
  EXPECT_EQ(h.inv->currentIndex, item::kEmptyHand);
  EXPECT_TRUE(h.shownNamed("/Stove/Kettle"));
  EXPECT_TRUE(h.shownNamed("/Boiling"));
  h.seconds(9.5);
  EXPECT_FALSE(h.stove->completeWater);
  h.seconds(0.6);
  EXPECT_TRUE(h.stove->completeWater);
  EXPECT_TRUE(h.shownNamed("/TakeTea"));
  EXPECT_TRUE(h.shownNamed("/Stove/Steam"));
  EXPECT_TRUE(h.shownNamed("/Boiled"));

  h.stove->giveTea();
  EXPECT_EQ(h.inv->counts[item::kKettle], 1);
  EXPECT_EQ(h.inv->counts[item::kMugs], 7);
  EXPECT_FALSE(h.inv->water);
  EXPECT_EQ(h.boilBar->fill(), 0.0f);
  EXPECT_FALSE(h.shownNamed("/TakeTea"));
  EXPECT_FALSE(h.shownNamed("/Stove/Steam"));
  EXPECT_FALSE(h.shownNamed("/Stove/Kettle"));
  EXPECT_TRUE(h.inv->imgs[item::kMugs]->gameObject().activeSelf());
}

TEST(StoveFailures, MissingTableOrInventoryIsLoggedAndTakesNothing) {
  Household h;
  h.hold(item::kFirewood, 2);
  h.rt.destroy(h.table->gameObject());
  // Gives the destruction a frame to take effect before the stove looks for the table.
  h.frames(1);
  LogCapture log;
  // The guard turns the failure into a log line, so the test can go on and check that neither the
  // hand nor the stove has changed.
  h.rt.guard(*h.stove, "Interact", [&] { h.stove->Interact(); });
  EXPECT_TRUE(log.contains("Lepka")) << log.text();
  EXPECT_EQ(h.inv->counts[item::kFirewood], 2);
  EXPECT_EQ(h.stove->drovaCount, 0.0f);
}

}  // namespace
}  // namespace yolka::test
