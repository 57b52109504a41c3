/*
 * Checks the once-a-second upkeep of a night: hunger and thirst drain, Bumko's speed,
 * over-feeding, starvation, the ghost's tuning and the timed advert. Most tests build a
 * StoryNight, call startNight to apply the stored difficulty and start the loops, set a bar to a
 * chosen fill, and then step with tick. The bars drive the rest, since their fill after a drain
 * decides the multiplier, the buttons, the ghost's reach and death. Settings made by hand must
 * come after startNight if it would overwrite them.
 */
#include <optional>

#include "tests/game/story/StoryNight.h"

namespace yolka::test {
namespace {

// ---------------------------------------------------------------- difficulty

struct LevelCase {
  std::optional<int> stored;  // none: "sl" absent
  int level;
  float speed;
  // Scales the drain: each tick takes 0.008 * x from a bar, so 0.0088 on level 2.
  float x;
  float timeSrat;
};

class DifficultyTables : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DifficultyTables, PickSpeedDrainAndToiletTime) {
  const LevelCase c = GetParam();
  StoryNight n(c.stored);
  n.startNight();
  EXPECT_EQ(n.gc->slozhnost, c.level);
  EXPECT_FLOAT_EQ(n.gc->speed, c.speed);
  EXPECT_FLOAT_EQ(n.gc->x, c.x);
  EXPECT_FLOAT_EQ(n.toilet->timeSrat, c.timeSrat);

  n.tick();
  EXPECT_FLOAT_EQ(n.nav->speed, c.speed);  // fed: y is 1
  // Together with the tick above this makes ten. On level 2 both bars then stand at 1 - 10 *
  // 0.0088 = 0.912.
  n.tick(9);
  EXPECT_NEAR(n.golod->fill(), 1.0f - 10 * 0.008f * c.x, 1e-5f);
  EXPECT_NEAR(n.zhazhda->fill(), 1.0f - 10 * 0.008f * c.x, 1e-5f);
}

// Outside 0..4 the editor's values stand (the component's defaults here: level 2's).
INSTANTIATE_TEST_SUITE_P(
    Levels, DifficultyTables,
    ::testing::Values(LevelCase{0, 0, 2.0f, 0.6f, 60.0f}, LevelCase{1, 1, 4.0f, 0.75f, 50.0f},
                      LevelCase{2, 2, 6.0f, 1.1f, 35.0f}, LevelCase{3, 3, 8.0f, 1.4f, 25.0f},
                      LevelCase{4, 4, 10.0f, 1.7f, 15.0f}, LevelCase{std::nullopt, 2, 6.0f, 1.1f, 35.0f},
                      LevelCase{5, 5, 6.0f, 1.1f, 35.0f}, LevelCase{-1, -1, 6.0f, 1.1f, 35.0f}));

TEST(StoryController, FullBarOnLevelTwoEmptiesIn114Ticks) {
  StoryNight n(std::nullopt);
  // The level is stored after the night is built but before it starts, which is when it is read.
  n.prefs.setInt(keys::kSl, 2);
  n.startNight();
  // The drain was already picked at the start, so it stays at level 2's rate while starvation now
  // sees level zero.
  n.gc->slozhnost = 0;  // only the count matters here: no death on the way
  // 113 * 0.0088 = 0.9944 leaves a little in the bar. The next tick would go below zero, and the
  // fill stops at exactly 0.
  n.tick(113);
  EXPECT_GT(n.golod->fill(), 0.0f);
  n.tick();
  EXPECT_EQ(n.golod->fill(), 0.0f);
}

// ---------------------------------------------------------------- hunger

struct HungerCase {
  float fill;  // after the tick's drain
  float y;     // NAN: y keeps its old value
};

class HungerThresholds : public ::testing::TestWithParam<HungerCase> {};

TEST_P(HungerThresholds, SetTheChaseMultiplierAndTheNextTickUsesIt) {
  const HungerCase c = GetParam();
  StoryNight n(3);
  n.startNight();
  // A value no threshold sets, so an untouched multiplier can be told from a rewritten one.
  constexpr float kOld = 7.0f;
  n.gc->y = kOld;
  // The starting fill is chosen so that one drain lands exactly on the wanted value, which the
  // assertion after the tick confirms. A rounding error could put a boundary case on the wrong
  // side.
  n.golod->setFill(fillLanding(c.fill, n.drain()));
  n.tick();
  ASSERT_EQ(n.golod->fill(), c.fill);
  // Speed is set before the new multiplier is worked out, so hunger acts one tick late. For a fill
  // of 0.4 the first tick gives 7 * 8 = 56 and the second 1.3 * 8 = 10.4.
  EXPECT_FLOAT_EQ(n.nav->speed, kOld * 8.0f);  // this pass used the old y
  const float y = std::isnan(c.y) ? kOld : c.y;
  EXPECT_FLOAT_EQ(n.gc->y, y);
  n.golod->setFill(fillLanding(c.fill, n.drain()));
  n.tick();
  EXPECT_FLOAT_EQ(n.nav->speed, y * 8.0f);
}

// Exactly 0.5 belongs to no band and leaves the multiplier alone, while exactly 0.2 already counts
// as the hungriest one.
INSTANTIATE_TEST_SUITE_P(Fills, HungerThresholds,
                         ::testing::Values(HungerCase{0.75f, 1.0f}, HungerCase{0.5f, NAN},
                                           HungerCase{0.4f, 1.3f}, HungerCase{0.25f, 1.3f},
                                           HungerCase{0.2f, 1.5f}));

TEST(StoryController, AdvertButtonsShowAtOrBelowOneFifth) {
  StoryNight n;
  n.startNight();
  n.golod->setFill(fillLanding(0.2f, n.drain()));
  // One drain from 0.3 stays well above 0.2, so only the hunger button may show.
  n.zhazhda->setFill(0.3f);
  n.tick();
  EXPECT_TRUE(n.adG->activeSelf());
  EXPECT_FALSE(n.adZh->activeSelf());
  n.golod->setFill(0.5f);
  n.zhazhda->setFill(fillLanding(0.2f, n.drain()));
  n.tick();
  EXPECT_FALSE(n.adG->activeSelf());
  EXPECT_TRUE(n.adZh->activeSelf());
}

// ---------------------------------------------------------------- feeding

TEST(StoryController, OverFeedingStartsWithTheFeedThatFillsTheBarAndEndsWhenTheSecondBarEmpties) {
  StoryNight n;
  n.startNight();
  // A feed adds 0.085, which would give 1.035. The bar stops at 1 and reaching it starts the
  // over-feeding.
  n.golod->setFill(0.95f);
  n.gc->addGolod();
  EXPECT_EQ(n.golod->fill(), 1.0f);
  EXPECT_TRUE(n.gc->perekorm);
  EXPECT_FLOAT_EQ(n.golod2->fill(), 0.5f);  // the entering feed went to the hunger bar only
  EXPECT_FALSE(n.golodObj->activeSelf());
  EXPECT_TRUE(n.peregolodObj->activeSelf());
  EXPECT_TRUE(n.audBumko->isPlaying());

  n.gc->addGolod();
  EXPECT_FLOAT_EQ(n.golod2->fill(), 0.585f);
  n.tick(3);
  EXPECT_EQ(n.golod->fill(), 1.0f);  // frozen while over-fed
  EXPECT_NEAR(n.golod2->fill(), 0.585f - 3 * n.drain(), 1e-6f);
  EXPECT_FALSE(n.adG->activeSelf());

  n.golod2->setFill(0.95f);
  EXPECT_FALSE(n.finish->activeSelf());
  n.gc->addGolod();
  EXPECT_TRUE(n.finish->activeSelf());

  // Less than one drain is left, so the next tick empties the second bar and ends the
  // over-feeding. The hunger bar drains again within that same tick, hence 1 - drain below.
  n.golod2->setFill(n.drain() / 2);
  n.tick();
  EXPECT_FALSE(n.gc->perekorm);
  EXPECT_TRUE(n.golodObj->activeSelf());
  EXPECT_FALSE(n.peregolodObj->activeSelf());
  EXPECT_NEAR(n.golod->fill(), 1.0f - n.drain(), 1e-6f);
  EXPECT_TRUE(n.finish->activeSelf());  // nothing hides it again

  // Still nearly full: the next feed over-feeds him again at once.
  n.gc->addGolod();
  EXPECT_TRUE(n.gc->perekorm);
}

TEST(StoryController, DrinkAddsOneFifthAndPlays) {
  StoryNight n;
  n.zhazhda->setFill(0.9f);
  n.gc->addZhazhda();
  EXPECT_EQ(n.zhazhda->fill(), 1.0f);
  EXPECT_TRUE(n.audDovan->isPlaying());
}

// ---------------------------------------------------------------- starvation

class Starvation : public ::testing::TestWithParam<int> {};

TEST_P(Starvation, KillsOnLevelsOneToFourAndAgainEveryTick) {
  const int level = GetParam();
  StoryNight n(level);
  n.startNight();
  // Half a drain is left, so a single tick brings the bar to exactly zero.
  n.golod->setFill(n.drain() / 2);
  n.tick();
  ASSERT_EQ(n.golod->fill(), 0.0f);
  const bool kills = level != 0;
  EXPECT_EQ(n.playerRoot->activeSelf(), !kills);
  EXPECT_EQ(n.screamer->activeSelf(), kills);
  n.seconds(3.0);
  EXPECT_EQ(n.deathUI->activeSelf(), kills);
  int shown = 0;
  for (GameObject* s : n.screens) shown += s->activeSelf();
  // On level zero no screen may show at all, however long the bar stays empty.
  EXPECT_EQ(shown > 0, kills);
  // The tick goes on after a death, and every empty tick starts another sequence.
  n.playerRoot->setActive(true);
  n.tick();
  EXPECT_EQ(n.playerRoot->activeSelf(), !kills);
}

INSTANTIATE_TEST_SUITE_P(Levels, Starvation, ::testing::Values(0, 1, 2, 3, 4));

// ---------------------------------------------------------------- toilet, ghost, adverts

TEST(StoryController, ToiletVisitFreezesHungerButNotThirst) {
  StoryNight n(4);
  n.startNight();
  // An empty bar would normally raise this to 1.5, so finding 1.3 afterwards shows that the whole
  // hunger step was skipped.
  n.gc->y = 1.3f;
  n.golod->setFill(0.0f);  // would kill on level 4
  n.toilet->sret = true;
  n.tick(5);
  EXPECT_EQ(n.golod->fill(), 0.0f);
  EXPECT_FLOAT_EQ(n.gc->y, 1.3f);
  EXPECT_TRUE(n.playerRoot->activeSelf());
  EXPECT_NEAR(n.zhazhda->fill(), 1.0f - 5 * n.drain(), 1e-5f);
  // A tolerance of zero asks for the saved thirst to equal the bar exactly, after the last tick.
  EXPECT_NEAR(n.prefs.getFloat(keys::kZhazhda), n.zhazhda->fill(), 0.0f);

  n.gc->perekorm = true;  // the over-feeding bar is frozen too
  n.tick(2);
  EXPECT_FLOAT_EQ(n.golod2->fill(), 0.5f);
}

struct GhostCase {
  int level;
  float thirstySpeed;
};
class GhostTuning : public ::testing::TestWithParam<GhostCase> {};

TEST_P(GhostTuning, EmptyThirstWidensTheHuntAndADrinkNarrowsItAtTheNextTick) {
  const GhostCase c = GetParam();
  StoryNight n(c.level);
  n.startNight();
  n.gc->slozhnost = c.level;
  n.tick();
  EXPECT_FLOAT_EQ(n.ghost->ghostSpeed, 5.0f);
  EXPECT_FLOAT_EQ(n.ghost->attackRadius, 70.0f);
  n.zhazhda->setFill(0.0f);
  n.tick();
  EXPECT_FLOAT_EQ(n.ghost->ghostSpeed, c.thirstySpeed);
  EXPECT_FLOAT_EQ(n.ghost->flyingRadius, 700.0f);
  EXPECT_FLOAT_EQ(n.ghost->attackRadius, 700.0f);
  // The fallback of 1 keeps a missing key from passing as a saved zero.
  EXPECT_EQ(n.prefs.getFloat(keys::kZhazhda, 1.0f), 0.0f);
  n.gc->addZhazhda();
  EXPECT_FLOAT_EQ(n.ghost->ghostSpeed, c.thirstySpeed);  // not before the tick
  // The drink left 0.2 in the bar and this tick takes one drain, so thirst is above zero and the
  // normal values return.
  n.tick();
  EXPECT_FLOAT_EQ(n.ghost->ghostSpeed, 5.0f);
  EXPECT_FLOAT_EQ(n.ghost->flyingRadius, 70.0f);
  EXPECT_FLOAT_EQ(n.ghost->attackRadius, 70.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, GhostTuning,
                         ::testing::Values(GhostCase{0, 6.0f}, GhostCase{2, 6.0f}, GhostCase{3, 12.0f},
                                           GhostCase{4, 12.0f}));

TEST(StoryController, InterstitialEveryNinetySeconds) {
  StoryNight n;
  n.startNight();
  // The checks fall at 89.9, 90.1 and 180.1 s, so the second advert comes ninety seconds after the
  // first.
  n.seconds(89.9);
  EXPECT_EQ(n.sdk->shows(Ads::INTERSTITIAL), 0);
  n.seconds(0.2);
  EXPECT_EQ(n.sdk->shows(Ads::INTERSTITIAL), 1);
  n.seconds(90.0);
  EXPECT_EQ(n.sdk->shows(Ads::INTERSTITIAL), 2);
}

TEST(StoryController, SecondStartDrainsTwicePerSecond) {
  StoryNight n;
  n.startNight();
  // A second start adds another draining loop beside the first, so two ticks take four drains.
  n.startNight();
  n.tick(2);
  EXPECT_NEAR(n.golod->fill(), 1.0f - 4 * n.drain(), 1e-6f);
}

TEST(StoryController, MissingToiletStopsTheBarsForGood) {
  StoryNight n;
  n.startNight();
  n.tick();
  n.rt.destroy(*n.toiletObj);
  LogCapture log;
  n.tick();
  // Read after the tick that failed, so the comparison below covers only the ticks that follow it.
  const float golod = n.golod->fill(), thirst = n.zhazhda->fill();
  n.toilet = nullptr;
  EXPECT_EQ(linesWith(log, "missing shared instance ToiletController"), 1) << log.text();
  n.tick(3);
  EXPECT_EQ(n.golod->fill(), golod);
  EXPECT_EQ(n.zhazhda->fill(), thirst);
  // Still one line after three more ticks: the loop has ended and does not fail anew each second.
  EXPECT_EQ(linesWith(log, "GameController"), 1) << log.text();
}

TEST(StoryController, TimeScaleZeroFreezesTheNight) {
  StoryNight n;
  n.startNight();
  n.ai->deathPlayer();
  n.rt.setTimeScale(0.0f);
  // Far beyond the ninety seconds of the advert and the one second of the screamer, yet neither
  // moves on.
  n.seconds(120.0);
  EXPECT_EQ(n.golod->fill(), 1.0f);
  EXPECT_EQ(n.sdk->shows(Ads::INTERSTITIAL), 0);
  EXPECT_TRUE(n.screamer->activeSelf());
  n.rt.setTimeScale(1.0f);
  // One tick at normal speed is enough both for a drain and for the waiting screamer to go.
  n.tick();
  EXPECT_LT(n.golod->fill(), 1.0f);
  EXPECT_FALSE(n.screamer->activeSelf());
}

}  // namespace
}  // namespace yolka::test
