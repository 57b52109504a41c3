/*
 * Follows a pie through the game: collected by standing in its ring, thrown from the hand, and
 * landing on a Bumko or a Dovan, with the score, money, record and death panel that result. The
 * small structs Pickup, Hunt and Haunt each set up a field with one pie or creature and keep
 * pointers to it. Most tests send contacts by hand and then step to just before and just after a
 * deadline, so each delay is fixed from both sides.
 */
#include "tests/game/survival/PieField.h"

namespace yolka::test {
namespace {

// ---------------------------------------------------------------- picking up

struct Pickup {
  // Members are initialised in this order: the field has already run its first frame when the next
  // line looks for the pie, and the cap of 1 guarantees front() something to return.
  PieField f{{.maxCountP = 1}};
  GameObject* pie = f.named("Pirog").front();
  AddPirogSurv* zone = pie->get<AddPirogSurv>();
  Image* ring = zone->img_timer.get();
};

TEST(PiePickup, SixSecondsInTheRingCarryThePie) {
  Pickup p;
  EXPECT_FALSE(p.f.throwButton->activeSelf());  // none carried at the start
  EXPECT_FALSE(p.f.heldPie->activeSelf());
  p.f.touch(*p.pie, *p.f.player1);
  EXPECT_TRUE(p.zone->uiTimer->activeSelf());
  // A Ref turns false once its object is gone, while p.pie would be left dangling and must not be
  // used after the pickup.
  const Ref<GameObject> pie = *p.pie;
  // The ring empties in steps of 0.05, twenty in 6 s, so one every 0.3 s. At 5.95 s nineteen are
  // done and 0.05 is left; the last comes at 6.0 s.
  p.f.seconds(5.95);
  EXPECT_TRUE(pie);
  EXPECT_NEAR(p.ring->fill(), 0.05f, 1e-5f);
  p.f.seconds(0.1);
  EXPECT_FALSE(pie);
  EXPECT_EQ(p.f.manager->pirogCount, 1);
  EXPECT_EQ(p.f.pirogTxt->text, "1");
  EXPECT_TRUE(p.f.throwButton->activeSelf());
  EXPECT_TRUE(p.f.heldPie->activeSelf());
  // The pie's place is given back, so the director may put out another.
  EXPECT_EQ(p.f.director->countP, 0);
  EXPECT_TRUE(p.f.manager->gameObject().get<AudioSource>()->isPlaying());
}

TEST(PiePickup, SteppingOutRefillsTheRingLessThePendingTick) {
  Pickup p;
  p.f.touch(*p.pie, *p.f.player1);
  p.f.seconds(5.7);
  p.f.leave(*p.pie, *p.f.player1);
  EXPECT_FALSE(p.zone->uiTimer->activeSelf());
  EXPECT_FALSE(p.zone->isTrig);
  // Leaving sets the fill back to 1 at once, but the wait already running still ends with its one
  // step: 1 - 0.05 = 0.95. Nothing follows it, so two seconds later the value is the same.
  EXPECT_EQ(p.ring->fill(), 1.0f);
  p.f.seconds(2.0);
  EXPECT_NEAR(p.ring->fill(), 0.95f, 1e-6f);
  EXPECT_FALSE(p.pie->destroying());
  EXPECT_EQ(p.f.manager->pirogCount, 0);
}

TEST(PiePickup, OnlyThePlayerCollects) {
  Pickup p;
  GameObject& other = p.f.thrownPie();
  p.f.touch(*p.pie, other);
  // Longer than the 6 s a pickup takes, so a ring wrongly started would have finished.
  p.f.seconds(7.0);
  EXPECT_FALSE(p.zone->isTrig);
  EXPECT_EQ(p.ring->fill(), 1.0f);
}

// ---------------------------------------------------------------- throwing

TEST(PieThrow, WithNoPiesTheButtonDoesNothingNotEvenTheSwing) {
  PieField f;
  f.hand->drop();
  f.frames(1);
  EXPECT_EQ(f.manager->pirogCount, 0);
  EXPECT_NE(f.handAnim->currentState(), "use");
  EXPECT_TRUE(f.named("ThrownPie").empty());
}

TEST(PieThrow, AThrowSwingsSpendsOnePieAndLaunchesItAlongTheHand) {
  PieField f;
  // Two pies, so that the first throw leaves the button showing and the second, which spends the
  // last, hides it together with the held pie.
  f.manager->addPirog();
  f.manager->addPirog();
  f.hand->drop();
  EXPECT_EQ(f.handAnim->currentState(), "use");
  EXPECT_EQ(f.manager->pirogCount, 1);
  EXPECT_TRUE(f.throwButton->activeSelf());
  ASSERT_EQ(f.named("ThrownPie").size(), 1u);
  GameObject& thrown = *f.named("ThrownPie").front();
  // Compared before another frame runs, since the pie starts moving after that.
  EXPECT_EQ(thrown.transform().position(), f.hand->transform().position());
  f.frames(3);
  EXPECT_GT(thrown.get<Rigidbody>()->velocity().z, 1.0f);  // the hand faces +z
  f.hand->drop();
  EXPECT_EQ(f.pirogTxt->text, "0");
  EXPECT_FALSE(f.throwButton->activeSelf());
  EXPECT_FALSE(f.heldPie->activeSelf());
}

// ---------------------------------------------------------------- hits and kills

struct Hunt {
  PieField f{{.maxCount = 1}};
  // Depends on seed 1 giving a Bumko as its first creature. If the order of random draws changes
  // and a Dovan comes first, the list is empty and front() is undefined.
  GameObject* bumko = f.named("Bumko").front();
  HP_SNOWMAN* life = bumko->get<HP_SNOWMAN>();
  Hunt() { f.frames(1); }  // the spawned creature's own start
};

TEST(Snowman, TheThirdPieKillsScoresPaysAndFreesAPlaceOnce) {
  Hunt h;
  ASSERT_EQ(h.life->hp, 3);
  GameObject& first = h.f.thrownPie();
  GameObject& second = h.f.thrownPie();
  // Two hits take hp from 3 to 1, so the creature must still be walking and its collider
  // untouched.
  h.f.touch(*h.bumko, first);
  h.f.touch(*h.bumko, second);
  h.f.frames(1);
  EXPECT_FALSE(first.destroying());  // the pies that did not kill stay where they fell
  EXPECT_FALSE(second.destroying());
  EXPECT_FALSE(h.bumko->get<AI>()->nav->isStopped);

  GameObject& third = h.f.thrownPie();
  h.f.touch(*h.bumko, third);
  EXPECT_TRUE(third.destroying());
  EXPECT_TRUE(h.bumko->get<AI>()->nav->isStopped);
  EXPECT_FALSE(h.bumko->get<BoxCollider>()->enabled());
  EXPECT_EQ(h.life->anim->currentState(), "death");
  EXPECT_TRUE(h.life->voice->kikplay);
  EXPECT_TRUE(h.f.yarel->start);
  h.f.touch(*h.bumko, h.f.thrownPie());  // a late pie on the falling body
  // The late pie must add nothing: each score stays at 1, the reward is paid once, and count goes
  // from 1 to 0 and not to -1.
  EXPECT_EQ(h.f.director->schet, 1);
  EXPECT_EQ(h.f.directorTxt->text, "1");
  EXPECT_EQ(h.f.manager->schet, 1);
  EXPECT_EQ(h.f.director->count, 0);
  EXPECT_EQ(h.f.money->money, MoneyController::kSurvivalReward);
  EXPECT_EQ(h.f.prefs.getInt(keys::kMoney, 0), 5);

  // The body stays for about five seconds to play its death: present at 4.9 s, gone at 5.1 s.
  const Ref<GameObject> body = *h.bumko;
  h.f.seconds(4.9);
  EXPECT_TRUE(body);
  h.f.seconds(0.2);
  EXPECT_FALSE(body);
}

TEST(Snowman, OutsideSurvivalItOnlyDies) {
  Hunt h;
  h.life->isSurv = false;
  h.life->hp = 1;
  h.f.touch(*h.bumko, h.f.thrownPie());
  EXPECT_EQ(h.life->anim->currentState(), "death");
  EXPECT_EQ(h.f.director->schet, 0);
  // The place is not freed here, unlike a survival kill, and neither score nor money moves.
  EXPECT_EQ(h.f.director->count, 1);
  EXPECT_EQ(h.f.money->money, 0);
}

TEST(Snowman, WithoutAPursuerTheHitIsTakenButNotScored) {
  LogCapture log;
  PieField f;
  // Has HP_SNOWMAN but no AI beside it. The hit still takes hp from 1 to 0, then a message naming
  // AI is logged and the director's score stays put.
  GameObject& lone = f.object("Lone");
  lone.add<BoxCollider>().isTrigger = true;
  auto& life = lone.add<HP_SNOWMAN>();
  life.hp = 1;
  life.isSurv = true;
  f.frames(1);
  f.touch(lone, f.thrownPie());
  EXPECT_EQ(life.hp, 0);
  EXPECT_EQ(f.director->schet, 0);
  EXPECT_TRUE(log.contains("AI")) << log.text();
}

// Touching a living creature ends the game whatever is carried, and the
// death sequence hands over to the manager for the score and the record.
TEST(Snowman, TouchKillsThePlayerAndThePanelShowsScoreAndRecord) {
  Hunt h;
  h.f.manager->addPirog();
  h.f.manager->schet = 4;
  h.f.touch(*h.bumko, *h.f.player1);
  EXPECT_FALSE(h.f.playerRoot->activeSelf());
  EXPECT_TRUE(h.f.dscream->activeSelf());
  // The screamer gives way to the panel about three seconds after the touch. With no record
  // stored, the score of 4 becomes the record too.
  h.f.seconds(3.1);
  EXPECT_FALSE(h.f.dscream->activeSelf());
  EXPECT_TRUE(h.f.dpanel->activeSelf());
  EXPECT_EQ(h.f.txtCurr->text, "4");
  EXPECT_EQ(h.f.txtRecord->text, "4");
  EXPECT_EQ(h.f.prefs.getInt(keys::kSurv, 0), 4);
}

// ---------------------------------------------------------------- the record

struct RecordCase {
  // An empty optional means the key is absent, which is kept apart from a stored 0.
  std::optional<int> stored;
  int score;
  std::optional<int> storedAfter;
  const char* shown;
};
class Record : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Record, OnlyABetterGameIsStored) {
  const RecordCase c = GetParam();
  PieField f;
  // Written after the field has started, so the manager has to read the record at death and not
  // from a value taken earlier.
  if (c.stored) f.prefs.setInt(keys::kSurv, *c.stored);
  f.manager->schet = c.score;
  f.manager->death();
  // A score must be strictly better to be stored. Against no record, 0 does not beat the implied 0
  // and the key is never created, while 1 is stored.
  EXPECT_EQ(f.prefs.hasKey(keys::kSurv), c.storedAfter.has_value());
  if (c.storedAfter) {
    EXPECT_EQ(f.prefs.getInt(keys::kSurv, -1), *c.storedAfter);
  }
  EXPECT_EQ(f.txtCurr->text, std::to_string(c.score));
  EXPECT_EQ(f.txtRecord->text, c.shown);
  // A second death of the same game changes nothing.
  f.manager->death();
  if (c.storedAfter) {
    EXPECT_EQ(f.prefs.getInt(keys::kSurv, -1), *c.storedAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Record,
                         ::testing::Values(RecordCase{7, 3, 7, "7"}, RecordCase{5, 5, 5, "5"},
                                           RecordCase{2, 6, 6, "6"},
                                           RecordCase{std::nullopt, 0, std::nullopt, "0"},
                                           RecordCase{std::nullopt, 1, 1, "1"}));

// ---------------------------------------------------------------- Dovan

struct Haunt {
  PieField f;
  GameObject* home = nullptr;
  GameObject* body = nullptr;
  Haunt() {
    home = &f.rt.instantiate(ghostTemplate(), {0.0f, 3.0f, 30.0f});
    // Contacts go to this child; the home is kept to check that it is removed as well.
    body = &home->transform().find("Body")->gameObject();
    f.director->count = 1;  // as if the director had made him
    f.frames(1);
  }
};

TEST(SurvivalGhost, APieKillsHimOnceAndHisHomeGoesWithHim) {
  Haunt g;
  // He dies 1.5 s after the first pie: still there at 1.45 s, gone at 1.55 s. The second pie at
  // 1.0 s must not start the delay again, which would move his death to 2.5 s.
  g.f.touch(*g.body, g.f.thrownPie());
  g.f.seconds(1.0);
  g.f.touch(*g.body, g.f.thrownPie());  // still there: a second pie
  const Ref<GameObject> home = *g.home, body = *g.body;
  LogCapture log;
  g.f.seconds(0.45);
  EXPECT_TRUE(body);
  EXPECT_EQ(g.f.manager->schet, 0);
  g.f.seconds(0.1);
  EXPECT_FALSE(body);
  EXPECT_FALSE(home);
  EXPECT_EQ(g.f.manager->schet, 1);
  EXPECT_EQ(g.f.txtSchet->text, "1");
  EXPECT_EQ(g.f.director->schet, 0);  // the director's label counts Bumko only
  EXPECT_EQ(g.f.director->count, 0);
  // Runs past 2.5 s, when a second kill from the later pie would have fallen due, to show that
  // score and count change only once.
  g.f.seconds(2.0);
  EXPECT_EQ(g.f.manager->schet, 1);
  EXPECT_EQ(g.f.director->count, 0);
  EXPECT_EQ(log.lines(), 0) << log.text();
}

TEST(SurvivalGhost, TouchAlwaysKillsAndEndsTheGameOnThePanel) {
  Haunt g;
  g.f.prefs.setInt(keys::kSl, 0);  // the story's gentlest level means nothing here
  g.f.manager->schet = 2;
  g.f.touch(*g.body, *g.f.player1);
  EXPECT_FALSE(g.f.playerRoot->activeSelf());
  EXPECT_TRUE(g.f.dscream->activeSelf());
  g.f.seconds(3.1);
  EXPECT_TRUE(g.f.dpanel->activeSelf());
  EXPECT_EQ(g.f.txtRecord->text, "2");
}

}  // namespace
}  // namespace yolka::test

namespace yolka::test {
namespace {

// The director goes on behind the death panel; what it makes then still knows
// where the player fell, and nothing fails frame after frame.
TEST(BehindThePanel, CreaturesMadeAfterTheDeathFindTheHiddenPlayer) {
  PieField f({.maxCount = 0});
  f.manager->dpanel->setActive(true);
  // Hiding the root also takes its child out of play, so the creatures made below have to find
  // their target among inactive objects.
  f.playerRoot->setActive(false);
  LogCapture log;
  GameObject& bumko = f.rt.instantiate(snowmanTemplate(), {0.0f, 0.0f, 30.0f});
  GameObject& dovan = f.rt.instantiate(ghostTemplate(), {10.0f, 2.0f, 30.0f});
  f.seconds(2.0);
  // The targets differ: AI and Ghost follow the child that has the collider, whereas GhostTrig
  // holds the root.
  EXPECT_EQ(bumko.get<AI>()->player1.get(), f.player1);
  EXPECT_EQ(dovan.get<Ghost>()->player.get(), f.player1);
  EXPECT_EQ(dovan.transform().find("Body")->gameObject().get<GhostTrig>()->player.get(), f.playerRoot);
  EXPECT_FALSE(log.contains("missing")) << log.text();
}

}  // namespace
}  // namespace yolka::test
