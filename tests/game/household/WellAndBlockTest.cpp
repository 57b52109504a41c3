// The well fills the kettle; the chopping block splits a log into firewood pieces.

#include "tests/game/household/Household.h"

namespace yolka::test {
namespace {

TEST(Well, OnlyTheKettleInTheHandIsFilled) {
  const struct {
    int held;  // 99: empty hand
    int kettles;
  } refused[] = {{item::kKettle, 0}, {item::kFirewood, 1}, {item::kEmptyHand, 1}};
  for (const auto& k : refused) {
    Household h;
    h.inv->counts[item::kKettle] = k.kettles;
    // Passing 0 keeps the first case without a kettle, since holding an item also sets its count.
    if (k.held != item::kEmptyHand) h.hold(k.held, k.held == item::kKettle ? 0 : 1);
    h.well->Interact();
    EXPECT_TRUE(h.shownNamed("/HintKettle")) << k.held;
    // Longer than the one-second fill, so a fill started in spite of the refusal would show up
    // here.
    h.seconds(1.5);
    EXPECT_FALSE(h.inv->water);
    h.seconds(1.6);
    EXPECT_FALSE(h.shownNamed("/HintKettle"));
  }
}

TEST(Well, FillsTheKettleASecondLaterWithItsSound) {
  Household h;
  h.hold(item::kKettle);
  h.well->Interact();
  EXPECT_TRUE(h.shownNamed("/Well/KettleFilling"));
  EXPECT_FALSE(h.shownNamed("/Well/KettleByWell"));
  h.seconds(0.5);
  h.well->Interact();  // a second use within the second: a second fill
  // 1.05 s after the first use: its fill is done, and the second, due at 1.5 s, is still waiting.
  h.seconds(0.55);
  EXPECT_TRUE(h.inv->water);
  EXPECT_TRUE(h.wellSound->isPlaying());
  EXPECT_FALSE(h.shownNamed("/Well/KettleFilling"));
  EXPECT_TRUE(h.shownNamed("/Well/KettleByWell"));
  EXPECT_EQ(h.inv->counts[item::kKettle], 1);  // the kettle stays in the hand
  EXPECT_EQ(h.inv->currentIndex, item::kKettle);
  // Stopped by hand so that the sound heard at 1.55 s can only come from the second fill.
  h.wellSound->stop();
  h.seconds(0.5);
  EXPECT_TRUE(h.wellSound->isPlaying());
}

// The block's collider is switched off while a log is being split, so its state tells whether the
// player can use the block.
bool blockReachable(Household& h) {
  return h.block->gameObject().get<BoxCollider>()->enabled();
}

TEST(ChoppingBlock, ALogBecomesAPieceAtEverySpawnPointASecondLater) {
  Household h;
  h.hold(item::kLog, 2);
  h.block->Interact();
  EXPECT_EQ(h.inv->counts[item::kLog], 1);
  EXPECT_FALSE(h.block->active);
  EXPECT_FALSE(blockReachable(h));
  EXPECT_EQ(h.block->anim->currentState(), "rubka");

  h.block->Interact();  // mid-chop with a log: ignored, nothing taken
  EXPECT_EQ(h.inv->counts[item::kLog], 1);
  EXPECT_FALSE(h.shownNamed("/HintLog"));
  h.inv->clearInventory();
  h.block->Interact();  // mid-chop without a log: the hint still shows
  EXPECT_TRUE(h.shownNamed("/HintLog"));

  EXPECT_EQ(h.countNamed("Poleno"), 0);
  h.seconds(1.0);
  // An assertion that ends the test, because the positions are indexed below.
  ASSERT_EQ(h.countNamed("Poleno"), 3);
  EXPECT_TRUE(h.block->active);
  EXPECT_TRUE(blockReachable(h));
  std::vector<glm::vec3> at;
  for (auto& o : h.rt.objects())
    if (o->name() == "Poleno") at.push_back(o->transform().position());
  EXPECT_EQ(at[0], glm::vec3(9.0f, 0.5f, 1.0f));
  EXPECT_EQ(at[2], glm::vec3(11.0f, 0.5f, 1.0f));
  // Three seconds after the hint appeared, counting the one spent on the chop.
  h.seconds(2.0);
  EXPECT_FALSE(h.shownNamed("/HintLog"));

  // clearInventory() emptied the hand but left the remaining log counted, so it can be selected
  // again.
  h.inv->selectObjectHand(item::kLog);
  h.block->Interact();  // the last log empties the hand; the pieces still come
  EXPECT_EQ(h.inv->currentIndex, item::kEmptyHand);
  h.seconds(1.0);
  EXPECT_EQ(h.countNamed("Poleno"), 6);
}

TEST(ChoppingBlock, MissingPieceOrPointIsLoggedBeforeTheLogIsTaken) {
  // One run without the piece template, the other with the middle spawn point destroyed.
  for (bool noTemplate : {true, false}) {
    Household h;
    if (noTemplate)
      h.block->poleno = {};
    else
      h.rt.destroy(h.block->spawnPoints[1]->gameObject());
    h.frames(1);
    h.hold(item::kLog, 1);
    LogCapture log;
    h.rt.guard(*h.block, "Interact", [&] { h.block->Interact(); });
    EXPECT_TRUE(log.contains(noTemplate ? "poleno" : "spawnPoints")) << log.text();
    // Both lacks are found before anything changes, so the log is kept and the block stays ready
    // for use.
    EXPECT_EQ(h.inv->counts[item::kLog], 1);
    EXPECT_TRUE(h.block->active);
  }
}

}  // namespace
}  // namespace yolka::test
