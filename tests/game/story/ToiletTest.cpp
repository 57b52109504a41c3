/*
 * Checks the toilet that takes the poisoned creature in for a time set by the level, and the small
 * timer scripts that lay, destroy, hide or arm objects. The toilet tests use the full StoryNight
 * scene and send contacts by hand. The timers run in a bare TestWorld, where each deadline is
 * bracketed by one check just before it and one just after.
 */
#include "game/story/DroppingTimers.h"
#include "tests/game/story/StoryNight.h"

namespace yolka::test {
namespace {

TEST(Toilet, TakesThePoisonedBumkoInAndLetsHimOutSlowedAfterTheLevelsTime) {
  StoryNight n(3);  // 25 s
  n.startNight();
  n.ai->otrav = true;
  n.touch(*n.toiletObj, *n.bumko);
  EXPECT_TRUE(n.toilet->sret);
  EXPECT_FALSE(n.golodObj->activeSelf());
  EXPECT_TRUE(n.sratTXT->activeSelf());
  // The poisoning is used up on entry, so he does not come out still poisoned.
  EXPECT_FALSE(n.ai->otrav);
  EXPECT_FALSE(n.bumko->activeSelf());
  EXPECT_EQ(n.toiletAnim->currentState(), "play");

  n.seconds(24.9);
  EXPECT_TRUE(n.toilet->sret);
  // Set just before the release at 25 s so that the slowing starts from a known value: 8 is halved
  // to 4.
  n.nav->speed = 8.0f;
  n.seconds(0.2);
  EXPECT_FALSE(n.toilet->sret);
  EXPECT_FLOAT_EQ(n.nav->speed, 4.0f);
  EXPECT_TRUE(n.golodObj->activeSelf());
  EXPECT_FALSE(n.sratTXT->activeSelf());
  EXPECT_TRUE(n.bumko->activeSelf());
  EXPECT_EQ(n.toiletAnim->currentState(), "idle");
}

TEST(Toilet, PassersByAreIgnored) {
  StoryNight n;
  // Both conditions are needed, the poisoning and the creature's own collider; each touch here
  // meets just one of them.
  n.touch(*n.toiletObj, *n.bumko);  // not poisoned
  GameObject& other = n.thing("Player");
  n.ai->otrav = true;
  n.touch(*n.toiletObj, other);  // poisoned, but not the creature's collider
  EXPECT_FALSE(n.toilet->sret);
  EXPECT_TRUE(n.bumko->activeSelf());
  EXPECT_TRUE(n.ai->otrav);
}

TEST(Toilet, MissingCreatureChangesNothing) {
  StoryNight n;
  n.toilet->ai_script = nullptr;
  LogCapture log;
  n.touch(*n.toiletObj, *n.bumko);
  EXPECT_FALSE(n.toilet->sret);
  EXPECT_TRUE(n.golodObj->activeSelf());
  EXPECT_TRUE(log.contains("ai_script")) << log.text();
}

// ---------------------------------------------------------------- droppings

int countNamed(Runtime& rt, std::string_view name) {
  // An object on its way to destruction can still be in the runtime's list, so it is left out of
  // the count.
  int k = 0;
  for (auto& o : rt.objects())
    if (o->name() == name && !o->destroying()) ++k;
  return k;
}

struct SpawnCase {
  int start;
  int laid;
};
class Spawner : public ::testing::TestWithParam<SpawnCase> {};

// The first dropping comes between 0.34 s and 0.36 s whatever the counter says, and the limit is
// applied afterwards. From 0 it lays 15 and stops at x = 15; from 14 it lays one and also stops at
// 15; from 20 it lays one and ends at 21. Ten more seconds leave time for all fifteen.
TEST_P(Spawner, LaysWhileTheCounterIsAtMostFourteen) {
  const SpawnCase c = GetParam();
  TestWorld w;
  GameObject& spawner = w.rt.createObject("Spawner");
  spawner.transform().setPosition({3.0f, 0.0f, 4.0f});
  auto& spawn = spawner.add<kakaxaSpawn>();
  spawn.x = c.start;
  spawn.kaka = {"Kaka", [](GameObject&) {}};
  spawn.point = spawner.transform();
  w.seconds(0.34);
  EXPECT_EQ(countNamed(w.rt, "Kaka"), 0);
  w.seconds(0.02);
  EXPECT_EQ(countNamed(w.rt, "Kaka"), 1);
  w.seconds(10.0);
  EXPECT_EQ(countNamed(w.rt, "Kaka"), c.laid);
  EXPECT_EQ(spawn.x, std::max(c.start + 1, 15));
  EXPECT_EQ(w.rt.findPath("/Kaka")->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

INSTANTIATE_TEST_SUITE_P(Counters, Spawner,
                         ::testing::Values(SpawnCase{0, 15}, SpawnCase{14, 1}, SpawnCase{20, 1}));

// The checks fall at 1.45 and 1.55 s for the destroyed object, 2.95 and 3.05 s for the snowman's
// collider, and 5.95 and 6.05 s for the hidden one.
TEST(SpawnTimers, DestroyHideAndArmOnTime) {
  TestWorld w;
  GameObject& doomed = w.rt.createObject("Doomed");
  doomed.add<destroyTimer>().timer = 1.5f;
  GameObject& fading = w.rt.createObject("Fading");
  fading.add<FalseObj>();
  GameObject& snowman = w.rt.createObject("Snowman");
  auto& box = snowman.add<BoxCollider>();
  box.setEnabled(false);
  snowman.add<SnowmanStart>();
  // The Ref turns false once its object is gone, while the plain reference doomed must not be
  // touched after that.
  const Ref<GameObject> d = doomed;

  w.seconds(1.45);
  EXPECT_TRUE(d);
  w.seconds(0.1);
  EXPECT_FALSE(d);
  w.seconds(1.4);
  EXPECT_FALSE(box.enabled());
  w.seconds(0.1);
  EXPECT_TRUE(box.enabled());
  w.seconds(2.9);
  EXPECT_TRUE(fading.activeSelf());
  w.seconds(0.1);
  EXPECT_FALSE(fading.activeSelf());
}

}  // namespace
}  // namespace yolka::test
