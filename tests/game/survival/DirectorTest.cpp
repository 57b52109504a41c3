/*
 * Checks how the director fills the field: the rising cap on creatures, the separate cap on pies,
 * the random mix, and what happens when waypoints or a template are absent. A PieField already
 * contains its first batch when its constructor returns, because the constructor runs a frame.
 * Tests then move time across the spawners' five-second ticks and compare the director's counters
 * with the objects that exist.
 */
#include <set>

#include "tests/game/survival/PieField.h"

namespace yolka::test {
namespace {

int creatures(const PieField& f) {
  return int(f.named("Bumko").size() + f.named("Dovan").size());
}

TEST(Director, CapRisesByOneEveryTenSecondsAndTheSpawnerCatchesUpWithinFive) {
  PieField f;  // start cap 0
  f.seconds(9.9);
  EXPECT_EQ(f.director->maxCount, 0);
  EXPECT_EQ(creatures(f), 0);
  f.seconds(0.2);
  EXPECT_EQ(f.director->maxCount, 1);
  // This reaches 15 s, the first spawner tick that sees the cap of 1.
  f.seconds(4.9);  // the spawner's tick at 10 s came first: nothing yet
  EXPECT_EQ(f.director->count, 1);
  EXPECT_EQ(creatures(f), 1);
  // The cap has risen at 10, 20 and 30 s, hence 3.
  f.seconds(20.0);  // 35 s in all
  EXPECT_EQ(f.director->maxCount, 3);
  // The next rise falls due at 40 s, right where this step ends, so maxCount is not checked again
  // here.
  f.seconds(5.0);
  EXPECT_EQ(f.director->count, 3);
  EXPECT_EQ(creatures(f), 3);
}

TEST(Director, NineCreaturesInTenAreBumkoAndASeedRepeatsTheDraw) {
  // Each run builds its own field with the same seed. The full 400 are made at the start, so no
  // time needs to pass.
  auto run = [](std::vector<std::string>& order) {
    PieField f({.maxCount = 400});
    for (auto& g : f.rt.objects())
      if (g->name() == "Bumko" || g->name() == "Dovan") order.push_back(g->name());
    return f.director->count;
  };
  std::vector<std::string> a, b;
  EXPECT_EQ(run(a), 400);
  run(b);
  ASSERT_EQ(a.size(), 400u);
  EXPECT_EQ(a, b);
  const long dovans = std::count(a.begin(), a.end(), "Dovan");
  // With 400 draws at one in ten the standard deviation is 6, so the limits lie 2.5 deviations
  // either side of 40.
  EXPECT_GE(dovans, 25);  // 40 expected
  EXPECT_LE(dovans, 55);
}

TEST(Director, PiesLieAlongXOfTheirWaypointAndKeepToTheirCap) {
  // A single waypoint gives one origin for all offsets. 300 pies over the 16 whole steps from -8
  // to 7 are about 19 for each, enough for both ends to turn up.
  PieField f({.maxCountP = 300, .waypoints = 1});
  const glm::vec3 at = f.waypoints[0]->transform().position();
  std::set<int> offsets;
  for (GameObject* pie : f.named("Pirog")) {
    const glm::vec3 d = pie->transform().position() - at;
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(d.z, 0.0f);
    offsets.insert(int(d.x));
  }
  EXPECT_EQ(f.named("Pirog").size(), 300u);
  EXPECT_EQ(*offsets.begin(), -8);
  EXPECT_EQ(*offsets.rbegin(), 7);
  EXPECT_EQ(offsets.size(), 16u);
  f.seconds(5.1);
  EXPECT_EQ(f.named("Pirog").size(), 300u);
}

TEST(Director, ATickCreatesAtMostTheCapEvenBelowZero) {
  PieField f({.maxCount = 2, .maxCountP = 3});
  // The shortage is now 2 - (-5) = 7, yet one tick makes only 2 and leaves the counter at -3. For
  // pies, 3 are made and -5 becomes -2.
  f.director->count = -5;
  f.director->countP = -5;
  f.seconds(5.0);
  EXPECT_EQ(creatures(f), 4);  // 2 at start, 2 more now
  EXPECT_EQ(f.director->count, -3);
  EXPECT_EQ(f.named("Pirog").size(), 6u);
  EXPECT_EQ(f.director->countP, -2);
}

TEST(Director, WithoutWaypointsTheSpawnersStopWithOneLineEach) {
  // Capturing starts before the field exists, because the spawners already report during the
  // constructor's frame.
  LogCapture log;
  PieField f({.maxCount = 2, .maxCountP = 2, .waypoints = 0});
  f.seconds(12.0);
  EXPECT_EQ(creatures(f), 0);
  EXPECT_EQ(f.director->count, 1);  // raised for the creation that failed
  EXPECT_EQ(f.director->countP, 1);
  EXPECT_EQ(f.director->maxCount, 3);  // the ramp goes on
  EXPECT_EQ(log.lines(), 2) << log.text();
  EXPECT_TRUE(log.contains("waypoint")) << log.text();
}

TEST(Director, AMissingTemplateStopsOnlyItsSpawner) {
  LogCapture log;
  PieField f({.maxCount = 1, .maxCountP = 2, .pieTemplate = false});
  f.seconds(5.1);
  // Frees the creature's place by hand, so the tick at 10 s makes a second one and proves that
  // this spawner still runs. The pie counter stays at 1, raised for the one failed attempt.
  f.director->count = 0;
  f.seconds(5.0);
  EXPECT_EQ(creatures(f), 2);
  EXPECT_TRUE(f.named("Pirog").empty());
  EXPECT_EQ(f.director->countP, 1);
  EXPECT_TRUE(log.contains("pirog")) << log.text();
}

TEST(Director, BumkoKillsShowInItsLabelAndEveryKillInTheManagersScore) {
  PieField f;
  f.director->addSCHET();
  f.director->addSCHET();
  f.manager->addSchet();  // a Dovan
  EXPECT_EQ(f.directorTxt->text, "2");
  EXPECT_EQ(f.director->schet, 2);
  // Two calls of addSCHET() pass on to the manager and one goes there directly: 2 + 1 = 3.
  EXPECT_EQ(f.manager->schet, 3);
  EXPECT_EQ(f.txtSchet->text, "3");
}

}  // namespace
}  // namespace yolka::test
