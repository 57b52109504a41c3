/*
 * Drives Bumko through contacts, deaths, knock-downs, growth, poison, chase and voice lines, and
 * checks the objects and flags that change. Each test builds its own StoryNight, causes an event
 * by a touch or a direct call, then moves simulated time and looks again. Delays are pinned from
 * both sides, with one check shortly before the expected moment and one shortly after. A contact
 * kills only once startNight has run, so the death tests that rely on a touch call it first, while
 * the knock-down tests do without it.
 */
#include "tests/game/story/StoryNight.h"

#include <set>

namespace yolka::test {
namespace {

// ---------------------------------------------------------------- contact

struct KillCase {
  // The stored difficulty, which the night holds from its construction but applies only at
  // startNight.
  int level;
  bool lying;
  bool controller;
  bool started;  // the night's startGame has read the difficulty
  bool kills;
};
class ContactKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(ContactKill, OnlyAStandingBumkoKillsAndNeverOnLevelZero) {
  const KillCase c = GetParam();
  StoryNight n(c.level);
  if (c.started) n.startNight();
  // Without the controller's object there is no difficulty to ask for, and the touch must then
  // leave the player alive. The frame below lets the removal finish before the contact.
  if (!c.controller) n.rt.destroy(n.gc->gameObject());
  n.ai->isLay = c.lying;
  n.frames(1);
  n.touch(*n.bumko, *n.player1);
  EXPECT_EQ(n.playerRoot->activeSelf(), !c.kills);
  EXPECT_EQ(n.screamer->activeSelf(), c.kills);
  // The death runs in stages: the screamer shows at the touch, is gone one second later, and the
  // death panel is up by three seconds. In the cases that do not kill, the same checks prove that
  // nothing appears late.
  n.seconds(1.0);
  EXPECT_FALSE(n.screamer->activeSelf());
  n.seconds(2.0);
  EXPECT_EQ(n.deathUI->activeSelf(), c.kills);
}

// The first two cases kill. Each of the other four changes one condition against the level 2 case:
// level zero, Bumko lying down, no controller, and a night not yet started.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactKill,
    ::testing::Values(KillCase{2, false, true, true, true}, KillCase{4, false, true, true, true},
                      KillCase{0, false, true, true, false}, KillCase{2, true, true, true, false},
                      KillCase{2, false, false, true, false}, KillCase{2, false, true, false, false}));

// Starvation ticks on every second and both creatures can touch: a kill while a
// death is already being shown must not stack a second screamer or screen.
struct SecondKill {
  // Goes into the failure messages, to tell which kill broke the rule.
  const char* what;
  void (*kill)(StoryNight&);
};
class OneDeath : public ::testing::TestWithParam<SecondKill> {};

TEST_P(OneDeath, AFurtherKillDuringADeathStartsNoSecondSequence) {
  StoryNight n;
  n.startNight();
  n.ai->deathPlayer();
  n.seconds(1.05);  // the screamer has gone and the first screen shows
  ASSERT_FALSE(n.screamer->activeSelf());
  GetParam().kill(n);
  EXPECT_FALSE(n.screamer->activeSelf()) << GetParam().what;
  // Four more seconds are enough for a wrongly started second sequence to run to its own screen,
  // which the count below would then see.
  n.seconds(4.0);
  int shown = 0;
  for (GameObject* s : n.screens) shown += s->activeSelf();
  EXPECT_EQ(shown, 1) << GetParam().what;
  EXPECT_TRUE(n.deathUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Kills, OneDeath,
    ::testing::Values(SecondKill{"starvation",
                                 [](StoryNight& n) {
                                   n.golod->setFill(0.0f);
                                   // Two ticks with an empty bar, so starvation strikes repeatedly
                                   // while the first death is still on show.
                                   n.tick(2);
                                 }},
                      SecondKill{"Bumko's touch", [](StoryNight& n) { n.touch(*n.bumko, *n.player1); }},
                      SecondKill{"Dovan's touch", [](StoryNight& n) { n.touch(*n.ghostBody, *n.player1); }},
                      SecondKill{"a call", [](StoryNight& n) { n.ai->deathPlayer(); }}));

TEST(Bumko, MissingDeathChooserStopsTheSequenceBeforeThePanel) {
  StoryNight n;
  n.rt.destroy(n.deaths->gameObject());
  // The removal is completed before the log capture begins, so the captured text belongs to the
  // death sequence.
  n.frames(1);
  LogCapture log;
  n.ai->deathPlayer();
  n.seconds(4.0);
  // The screamer has been put away but the panel never came, which places the stop between those
  // two steps.
  EXPECT_FALSE(n.screamer->activeSelf());
  EXPECT_FALSE(n.deathUI->activeSelf());
  EXPECT_TRUE(log.contains("randomDeath")) << log.text();
}

// ---------------------------------------------------------------- knock-downs

TEST(Bumko, FoodKnocksDownFeedsAndDisarmsTheThrownThing) {
  StoryNight n;
  n.golod->setFill(0.5f);
  GameObject& food = n.thing("kamen");
  n.touch(*n.bumko, food);
  EXPECT_TRUE(n.ai->isLay);
  EXPECT_TRUE(n.nav->isStopped);
  EXPECT_EQ(n.anim->currentState(), "kick");
  EXPECT_TRUE(n.voice->kick);
  EXPECT_TRUE(n.yarel->start);
  // One feed is worth 0.085 of the bar: 0.5 + 0.085 = 0.585.
  EXPECT_FLOAT_EQ(n.golod->fill(), 0.585f);
  // With its collider off, the same thrown thing cannot hit him again.
  EXPECT_FALSE(food.get<BoxCollider>()->enabled());
}

TEST(Bumko, ASecondHitDoesNotLengthenTheKnockDown) {
  StoryNight n;
  n.touch(*n.bumko, n.thing("mug"));
  n.seconds(2.0);
  n.touch(*n.bumko, n.thing("mug"));
  // This is 3.9 s after the first hit and 1.9 s after the second. Had the second hit restarted the
  // four seconds, he would lie until 6 s and the check at 4.1 s would fail.
  n.seconds(1.9);
  EXPECT_TRUE(n.ai->isLay);
  n.seconds(0.2);  // 4 s after the first hit
  EXPECT_FALSE(n.ai->isLay);
  EXPECT_FALSE(n.nav->isStopped);
  EXPECT_FALSE(n.voice->kick);
}

TEST(Bumko, DroppingTripsHimAndGoesTwoSecondsAfterItsOwnHit) {
  StoryNight n;
  GameObject& first = n.dropping();
  GameObject& second = n.dropping();
  n.touch(*n.bumko, first);
  EXPECT_TRUE(first.get<AudioSource>()->isPlaying());
  n.seconds(1.0);
  n.touch(*n.bumko, second);
  EXPECT_TRUE(n.ai->isLay);
  // A dropping knocks him down like a mug but must not count towards the growth that mugs cause.
  EXPECT_EQ(n.ai->chaiCount, 0);
  EXPECT_FALSE(second.get<BoxCollider>()->enabled());
  // A Ref turns false once its object is destroyed, while the plain references above would dangle.
  const Ref<GameObject> a = first, b = second;
  // Now 2.05 s after the first hit and 1.05 s after the second, so just the first dropping is due
  // to go. The next second brings the other one to 2.05 s.
  n.seconds(1.05);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  n.seconds(1.0);
  EXPECT_FALSE(b);
}

// ---------------------------------------------------------------- growth and poison

TEST(Bumko, FifthMugGrowsHimAndLaterMugsOnlyKnockHimDown) {
  StoryNight n;
  for (int k = 0; k < 4; ++k) n.touch(*n.bumko, n.thing("mug"));
  EXPECT_EQ(n.bumko->transform().localScale(), glm::vec3(1.0f));
  n.touch(*n.bumko, n.thing("mug"));
  EXPECT_EQ(n.bumko->transform().localScale(), glm::vec3(30.0f));
  EXPECT_FLOAT_EQ(n.ownAudio->pitch, 1.4f);
  EXPECT_FLOAT_EQ(n.pirogAud->pitch, 1.4f);
  // A marker size that neither growth produces: if the sixth mug grew him again, the scale would
  // jump back to 30.
  n.bumko->transform().setLocalScale(glm::vec3(2.0f));
  n.touch(*n.bumko, n.thing("mug"));
  EXPECT_EQ(n.ai->chaiCount, 6);
  EXPECT_EQ(n.bumko->transform().localScale(), glm::vec3(2.0f));
}

// Whichever growth comes last stays.
struct GrowthCase {
  bool mugsFirst;
  float scale;
  float pitch;
};
class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, LastGrowthWins) {
  const GrowthCase c = GetParam();
  StoryNight n;
  auto mugs = [&] {
    // The fifth mug grows him at once, so no time has to pass here.
    for (int k = 0; k < 5; ++k) n.touch(*n.bumko, n.thing("mug"));
  };
  auto cucumbers = [&] {
    for (int k = 0; k < 7; ++k) n.touch(*n.bumko, n.thing("ogurez"));
    // Growth by cucumbers comes three seconds after the seventh, so he must not have that size at
    // 2.9 s and must have it at 3.1 s.
    n.seconds(2.9);
    EXPECT_NE(n.bumko->transform().localScale(), glm::vec3(300.0f));
    n.seconds(0.2);
  };
  if (c.mugsFirst) {
    mugs();
    cucumbers();
  } else {
    cucumbers();
    mugs();
  }
  // With mugs first he goes to 30 and then 300, with pitch ending at 0.8. In the other order he
  // goes to 300 and then 30, with pitch ending at 1.4.
  EXPECT_EQ(n.bumko->transform().localScale(), glm::vec3(c.scale));
  EXPECT_FLOAT_EQ(n.ownAudio->pitch, c.pitch);
  EXPECT_FLOAT_EQ(n.pirogAud->pitch, c.pitch);
}

INSTANTIATE_TEST_SUITE_P(Orders, Growth,
                         ::testing::Values(GrowthCase{true, 300.0f, 0.8f}, GrowthCase{false, 30.0f, 1.4f}));

TEST(Bumko, CucumberPoisonsDoublesSpeedAndLeavesTheCucumberWithoutItsCollider) {
  StoryNight n;
  n.nav->speed = 3.0f;
  GameObject& cucumber = n.thing("ogurez");
  n.touch(*n.bumko, cucumber);
  EXPECT_TRUE(n.ai->otrav);
  EXPECT_FLOAT_EQ(n.nav->speed, 6.0f);
  EXPECT_FALSE(n.ai->isLay);
  // The collider is removed as a component, not switched off, and is gone after a frame. The
  // cucumber object itself stays in the world.
  n.frames(1);
  EXPECT_EQ(cucumber.get<BoxCollider>(), nullptr);
  EXPECT_FALSE(cucumber.destroying());
  n.touch(*n.bumko, n.thing("ogurez"));
  EXPECT_TRUE(n.ai->otrav);
  // Each cucumber doubles the current speed, even when he is already poisoned: 3, then 6, then 12.
  EXPECT_FLOAT_EQ(n.nav->speed, 12.0f);
  EXPECT_EQ(n.ai->ogurCount, 2);
}

TEST(Bumko, SurvivalPursuerIgnoresEverythingButThePlayer) {
  StoryNight n;
  n.ai->surv = true;
  // Outside survival the first thing would knock him down and the second would poison him, so both
  // reactions are covered.
  n.touch(*n.bumko, n.thing("kamen"));
  n.touch(*n.bumko, n.thing("ogurez"));
  EXPECT_FALSE(n.ai->isLay);
  EXPECT_FALSE(n.ai->otrav);
  EXPECT_EQ(n.golod->fill(), 1.0f);
}

// ---------------------------------------------------------------- chase

TEST(Bumko, PieFlagHasHysteresis) {
  StoryNight n;
  Animator& pie = *n.ai->pirogAnimator;
  auto at = [&](float distance) {
    // The frame lets Bumko measure the new distance before the flag is read.
    n.player1->transform().setPosition({0.0f, 0.0f, distance});
    n.frames(1);
    EXPECT_FLOAT_EQ(n.ai->dist, distance);
    return pie.getBool("pirog");
  };
  EXPECT_FALSE(at(30.0f));
  EXPECT_FALSE(at(15.0f));  // between the two: unchanged
  EXPECT_TRUE(at(9.0f));
  // The flag goes on somewhere between 12 and 9 and off somewhere between 20 and 26. In between it
  // keeps its last value, so 15 reads false on the way in and 20 reads true on the way out. The
  // order of these calls therefore matters.
  EXPECT_TRUE(at(20.0f));
  EXPECT_FALSE(at(26.0f));
  EXPECT_FALSE(at(12.0f));
}

// The toilet hides Bumko's own object, which stops his routines; their steps
// come back with him, so a knock-down cannot outlast the visit.
TEST(Bumko, KnockDownAndGrowthSurviveATripToTheToilet) {
  StoryNight n(4);  // 15 s on the toilet
  for (int k = 0; k < 6; ++k) n.touch(*n.bumko, n.thing("ogurez"));
  n.touch(*n.bumko, n.thing("mug"));
  n.touch(*n.bumko, n.thing("ogurez"));  // the seventh: growth due in 3 s
  ASSERT_TRUE(n.ai->isLay);
  n.touch(*n.toiletObj, *n.bumko);
  ASSERT_FALSE(n.bumko->activeSelf());
  // Both pending steps, getting up after 4 s and growing after 3 s, fall due while he is hidden.
  // They must have taken effect by the first frame after his return.
  n.seconds(15.1);
  ASSERT_TRUE(n.bumko->activeSelf());
  n.frames(1);
  EXPECT_FALSE(n.ai->isLay);
  EXPECT_FALSE(n.nav->isStopped);
  EXPECT_EQ(n.bumko->transform().localScale(), glm::vec3(300.0f));
  EXPECT_FALSE(n.voice->kikplay);
}

// ---------------------------------------------------------------- voices

TEST(Voices, BystanderAnswersAtMostOncePerSixSeconds) {
  StoryNight n;
  n.yarel->audPlay();
  n.seconds(2.0);
  // A refused call must not even start a routine, which the flag alone could not show, since it is
  // already set.
  const size_t routines = n.rt.routineCount();
  n.yarel->audPlay();
  EXPECT_EQ(n.rt.routineCount(), routines);
  // The six seconds count from the first call: at 5.9 s he is still busy and at 6.1 s he is free.
  n.seconds(3.9);
  EXPECT_TRUE(n.yarel->start);
  n.seconds(0.2);
  EXPECT_FALSE(n.yarel->start);
  n.yarel->audPlay();
  EXPECT_TRUE(n.yarel->start);
}

TEST(Voices, PainLinesAreFourSecondsApartAndIdleLinesWaitForTheGetUp) {
  StoryNight n;  // idle lines every n.voice->timer seconds from the start (more than 4.1)
  // The pain checks take 4.1 s, so an idle line due earlier would start the same audio source and
  // spoil them.
  ASSERT_GT(n.voice->timer, 4.1f);
  n.voice->kickv();
  EXPECT_TRUE(n.ownAudio->isPlaying());
  EXPECT_TRUE(n.voice->kick);
  // Stopping the source by hand makes the next isPlaying check tell whether a new line was
  // started.
  n.ownAudio->stop();
  n.seconds(2.0);
  n.voice->kickv();
  EXPECT_FALSE(n.ownAudio->isPlaying());  // locked out
  n.seconds(2.1);
  EXPECT_FALSE(n.voice->kikplay);
  n.voice->kickv();
  EXPECT_TRUE(n.ownAudio->isPlaying());
  n.ownAudio->stop();
  // The clock stands at 4.1 s, so this brings it to 0.1 s past the first idle line. With a timer
  // of 10, that is 4.1 + 6 = 10.1. The wait after it ends just past the second one, at 20.1.
  n.seconds(n.voice->timer - 4.0);  // the first idle line: still kicked, so silent
  EXPECT_FALSE(n.ownAudio->isPlaying());
  n.voice->kick = false;
  n.seconds(n.voice->timer);
  EXPECT_TRUE(n.ownAudio->isPlaying());
}

TEST(Voices, EmptyClipListsAreReportedNotPlayed) {
  StoryNight n;
  n.voice->voices_kick.clear();
  LogCapture log;
  n.voice->kickv();
  EXPECT_TRUE(log.contains("voices_kick is empty")) << log.text();
  // The lockout is set even though there was nothing to play.
  EXPECT_TRUE(n.voice->kikplay);
  // Long enough to outlast the four-second gap between pain lines, and the message still stands in
  // the log only once after the second call.
  n.seconds(4.1);
  n.voice->kickv();
  EXPECT_EQ(linesWith(log, "voices_kick is empty"), 1) << log.text();
}

// Each way to die on a night, seen through what it shows: starving and Bumko
// draw among his four screens, never Dovan's, and over a few nights all four come up.
struct DeathPath {
  const char* what;
  void (*kill)(StoryNight&);
};
class DeathText : public ::testing::TestWithParam<DeathPath> {};

// Starving and Bumko's touch draw from every screen, the ghost's too: each death its own draw.
TEST_P(DeathText, ABumkoDeathDrawsAnyScreenTheGhostsIncluded) {
  std::set<int> seen;
  // A new night for each seed, so no screen left showing by one death is counted for the next.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    StoryNight n;
    // Seeding comes after the night is built, so random draws made during construction cannot
    // shift the one that picks the screen.
    gameRandom().setSeed(seed);
    n.startNight();
    GetParam().kill(n);
    n.seconds(3.5);
    ASSERT_TRUE(n.deathUI->activeSelf()) << GetParam().what;
    for (int k = 0; k < static_cast<int>(n.screens.size()); ++k)
      if (n.screens[k]->activeSelf()) seen.insert(k);
  }
  // The sets must match exactly: over the 24 seeds all five indices turn up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4})) << GetParam().what;
}

// The last argument turns the what text into the test's name, so it has to be a single plain word
// here. Spaces or apostrophes are not valid in such names.
INSTANTIATE_TEST_SUITE_P(Paths, DeathText,
                         ::testing::Values(DeathPath{"starvation",
                                                     [](StoryNight& n) {
                                                       n.golod->setFill(0.0f);
                                                       n.tick(1);
                                                     }},
                                           DeathPath{"touch",
                                                     [](StoryNight& n) { n.touch(*n.bumko, *n.player1); }}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(DeathScreens, DovanAlwaysShowsTheFifthAndAShortListIsReported) {
  StoryNight n;
  n.deaths->deathStartDovan();
  EXPECT_TRUE(n.screens[4]->activeSelf());
  // This shortens the chooser's own list. The night's list keeps all five, so the fifth screen can
  // still be inspected below.
  n.deaths->death.resize(3);
  n.screens[4]->setActive(false);
  LogCapture log;
  // The guard turns the failed lookup into a log line, so the test can go on and read it.
  n.rt.guard(*n.deaths, "test", [&] { n.deaths->deathStartDovan(); });
  EXPECT_TRUE(log.contains("death[4]")) << log.text();
  EXPECT_FALSE(n.screens[4]->activeSelf());
}

}  // namespace
}  // namespace yolka::test
