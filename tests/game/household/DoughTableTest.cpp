// The dough table: loading flour, twelve pies a bag, the batch of 13 and the
// tray carried to the stove.

#include "tests/game/household/Household.h"

namespace yolka::test {
namespace {

bool reachable(Household& h) {
  return h.table->gameObject().get<BoxCollider>()->enabled();
}

TEST(DoughTable, WithoutFlourAUseShowsTheHintForThreeSeconds) {
  Household h;
  h.table->Interact();
  EXPECT_TRUE(h.shownNamed("/HintFlour"));
  EXPECT_EQ(h.table->pirogCount, 0);
  h.seconds(3.1);
  EXPECT_FALSE(h.shownNamed("/HintFlour"));
}

TEST(DoughTable, FlourInHandOnlyLoadsTheBagAndTheNextUseSculpts) {
  Household h;
  h.hold(item::kFlour, 2);
  h.table->Interact();
  EXPECT_TRUE(h.table->mukaTrue);
  EXPECT_FALSE(h.shownNamed("/HintFlour"));  // shown and hidden again at once
  EXPECT_EQ(h.flourBar->fill(), 1.0f);
  EXPECT_EQ(h.inv->counts[item::kFlour], 1);
  EXPECT_EQ(h.inv->currentIndex, item::kEmptyHand);
  h.frames(1);
  EXPECT_TRUE(h.shownNamed("/Table/Flour"));
  h.seconds(2.0);
  EXPECT_EQ(h.table->pirogCount, 0);

  h.table->Interact();
  EXPECT_FALSE(reachable(h));  // busy for the second of sculpting
  EXPECT_EQ(h.table->animPodnos->currentState(), "lepka");
  h.seconds(1.0);
  EXPECT_TRUE(reachable(h));
  EXPECT_EQ(h.table->pirogCount, 1);
  EXPECT_EQ(Household::shown(h.sculpted), 1);
  h.frames(1);
  EXPECT_FALSE(h.shownNamed("/StopZone"));  // a batch of one can only grow
  h.sculpt(1);
  h.frames(1);
  EXPECT_TRUE(h.shownNamed("/StopZone"));
}

TEST(DoughTable, ABagMakesTwelvePiesAndASecondBagTheThirteenth) {
  Household h;
  h.hold(item::kFlour, 1);
  h.table->Interact();
  for (int k = 1; k <= 12; ++k) {
    ASSERT_TRUE(h.table->mukaTrue) << "bag empty before pie " << k;
    h.table->Interact();
    h.seconds(1.0);
    EXPECT_EQ(h.table->pirogCount, k);
  }
  EXPECT_FALSE(h.table->mukaTrue);
  h.frames(1);
  EXPECT_FALSE(h.shownNamed("/Table/Flour"));
  h.table->Interact();  // no flour: the hint, no pie
  h.seconds(1.0);
  EXPECT_EQ(h.table->pirogCount, 12);
  EXPECT_TRUE(h.shownNamed("/HintFlour"));

  h.sculpt(1);
  EXPECT_EQ(h.table->pirogCount, 13);
  EXPECT_EQ(Household::shown(h.sculpted), 13);
  ASSERT_TRUE(h.table->mukaTrue);  // the rest of the second bag stays loaded

  // At 13 with flour a use takes the tray instead of sculpting.
  h.table->Interact();
  h.seconds(1.0);
  EXPECT_EQ(h.table->pirogCount, 13);
  EXPECT_TRUE(h.table->givePodnos);
  EXPECT_TRUE(h.trayHand->activeSelf());
  EXPECT_EQ(Household::shown(h.carried), 13);
  EXPECT_FALSE(h.inventoryBar->activeSelf());
  EXPECT_FALSE(h.shownNamed("/StopButton"));
  EXPECT_FALSE(reachable(h));
  EXPECT_FALSE(h.table->animPodnos->gameObject().activeSelf());
}

TEST(DoughTable, BakedBatchGoesIntoTheInventoryAndLeftoverFlourStays) {
  Household h;
  h.sculpt(3);
  h.table->stopLepka();
  EXPECT_EQ(Household::shown(h.carried), 3);
  h.table->startBake();
  EXPECT_FALSE(h.trayHand->activeSelf());
  EXPECT_TRUE(h.inventoryBar->activeSelf());
  h.inv->counts[item::kPies] = 4;
  h.table->endBake();
  EXPECT_EQ(h.inv->counts[item::kPies], 7);
  EXPECT_EQ(h.table->pirogCount, 0);
  EXPECT_EQ(Household::shown(h.sculpted), 0);
  EXPECT_TRUE(reachable(h));
  EXPECT_TRUE(h.table->animPodnos->gameObject().activeSelf());
  EXPECT_TRUE(h.table->mukaTrue);
  h.table->Interact();  // usable again at once
  h.seconds(1.0);
  EXPECT_EQ(h.table->pirogCount, 1);
}

TEST(DoughTable, ShortTrayIsLoggedAndThePiesAreKept) {
  Household h;
  h.table->pirozhki.resize(4);
  h.hold(item::kFlour, 1);
  h.table->Interact();
  LogCapture log;
  h.sculpt(5);
  EXPECT_TRUE(log.contains("pirozhki holds 4 objects")) << log.text();
  EXPECT_EQ(h.table->pirogCount, 5);
}

}  // namespace
}  // namespace yolka::test
