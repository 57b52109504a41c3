/*
 * Covers three background behaviours: a figure that vanishes when the player comes near, a dancer
 * that picks dances and sometimes talks, and a walker that chooses among waypoints. Each test
 * builds its objects in a bare TestWorld and steps frames. Random choices are checked over many
 * draws with wide limits, and problems that last for many frames are expected to be logged once
 * rather than on each frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "game/story/AI_Pechka.h"
#include "game/story/ai_idle.h"
#include "game/story/randomDance.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// Below 30 m the figure is hidden and above 30 m it is shown, while exactly 30 changes nothing.
// The walk therefore reaches 30 twice, once from outside with the figure visible and once from
// inside with it hidden.
TEST(AiIdle, HidesWithinThirtyMetresAndKeepsItsStateAtExactlyThirty) {
  test::TestWorld w;
  auto& player = w.rt.createObject("player");
  player.setTag("Player");
  auto& figure = w.rt.createObject("figure");
  auto& idle = w.rt.createObject("lurker").add<ai_idle>();
  idle.monster = figure;
  struct Step {
    float x;
    bool visible;
  };
  // The figure stands at 0; the player walks along x.
  const Step walk[] = {{40.0f, true},  {30.0f, true}, {29.9f, false},
                       {30.0f, false}, {30.1f, true}, {0.0f, false}};
  for (const Step& s : walk) {
    player.transform().setPosition({s.x, 0.0f, 0.0f});
    w.frames(1);
    EXPECT_EQ(figure.activeSelf(), s.visible) << "player at " << s.x;
  }
  EXPECT_FLOAT_EQ(idle.dist, 0.0f);
}

// The player is missing in each of the ten frames, yet one line is logged and the figure stays as
// it was.
TEST(AiIdle, NoPlayerIsSaidOnce) {
  test::TestWorld w;
  auto& figure = w.rt.createObject("figure");
  w.rt.createObject("lurker").add<ai_idle>().monster = figure;
  LogCapture log;
  w.frames(10);
  EXPECT_EQ(log.lines(), 1);
  EXPECT_TRUE(figure.activeSelf());
}

TEST(RandomDance, PicksADanceAndTalksEveryThreeSecondsAtMost) {
  test::TestWorld w;
  auto& audio = w.rt.emplaceModule<AudioSystem>(w.rt, std::make_unique<NullAudioBackend>());
  auto& backend = static_cast<NullAudioBackend&>(audio.backend());
  auto& obj = w.rt.createObject("dancer");
  auto& anim = obj.add<Animator>();
  auto& aud = obj.add<AudioSource>();
  auto& dance = obj.add<randomDance>();
  dance.anim = anim;
  dance.aud = aud;
  // Each clip lasts half a second, so a line is over well before the next draw three seconds
  // later.
  for (const char* n : {"hey", "ho", "la"}) dance.clips.push_back(AudioClip::tone(n, 440.0f, 0.5f));

  w.frames(1);
  EXPECT_GE(anim.getInteger("dance"), 0);
  EXPECT_LE(anim.getInteger("dance"), 3);
  EXPECT_EQ(backend.started().size(), 1u);  // the first line, at start

  w.seconds(2.9);
  EXPECT_EQ(backend.started().size(), 1u);
  // 200 draws of one in two: far from none and far from all.
  w.seconds(600.0);
  // The line spoken at start is not a draw, so it is taken off. 600 s at one draw in 3 s gives 200
  // draws and about 100 lines; with a spread of about 7 the limits of 60 and 140 are practically
  // out of chance's reach.
  const size_t lines = backend.started().size() - 1;
  EXPECT_GT(lines, 60u);
  EXPECT_LT(lines, 140u);
}

TEST(RandomDance, DancesSilentlyWithoutClips) {
  test::TestWorld w;
  auto& obj = w.rt.createObject("dancer");
  auto& anim = obj.add<Animator>();
  auto& dance = obj.add<randomDance>();
  dance.anim = anim;
  dance.aud = obj.add<AudioSource>();
  LogCapture log;
  // 400 frames are over 6 s, long enough for more than one draw, and the missing clips are still
  // logged once.
  w.frames(400);
  EXPECT_TRUE(anim.hasParameter("dance"));
  EXPECT_EQ(log.lines(), 1);
}

}  // namespace
}  // namespace yolka

namespace yolka {
namespace {

// A walker standing on its waypoints, so every frame is within 5 m of the target.
struct WalkerTest : ::testing::Test {
  test::TestWorld w;
  AI_Pechka* walker = nullptr;

  // Places the waypoints at x = 0, 1, 2 and so on, with the walker at the origin. waypoint_last is
  // the index that picks must avoid, and start may lie outside the list to test that case. The
  // build scope lasts to the end, so the list and both indexes are set before the walker first
  // runs.
  void place(int waypoints, int start, int last) {
    Runtime::BuildScope build(w.rt);
    auto& o = w.rt.createObject("walker");
    auto& a = o.add<AI_Pechka>();
    a.nav = o.add<NavMeshAgent>();
    a.nav->enabled();
    for (int i = 0; i < waypoints; ++i) {
      auto& p = w.rt.createObject("waypoint" + std::to_string(i));
      p.setTag("waypoint");
      p.transform().setPosition({float(i), 0.0f, 0.0f});  // all within 5 m
      a.waypoints.push_back(p);
    }
    a.waypoint_index = start;
    a.waypoint_last = last;
    walker = &a;
  }
  // The target after each of n frames.
  std::vector<int> walk(int n) {
    std::vector<int> seen;
    for (int k = 0; k < n; ++k) {
      w.frames(1);
      seen.push_back(walker->waypoint_index);
    }
    return seen;
  }
};

// Picks fall on even k, so each odd k must repeat the one before. That makes 100 picks among
// indexes 0, 1 and 3, enough for each to turn up, while index 2 is barred as waypoint_last.
TEST_F(WalkerTest, RepicksEveryOtherFrameAndNeverTakesWaypointLast) {
  place(4, 1, 2);
  const auto seen = walk(200);
  std::vector<int> counts(4, 0);
  for (size_t k = 0; k < seen.size(); ++k) {
    ++counts[size_t(seen[k])];
    if (k % 2 == 1) {
      EXPECT_EQ(seen[k], seen[k - 1]) << "frame " << k;  // the frame after a pick keeps it
    }
  }
  EXPECT_EQ(counts[2], 0);
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[3], 0);
}

TEST_F(WalkerTest, WaypointLastOutsideTheListLetsEveryWaypointComeUpAgain) {
  // Index 9 bars nothing in a list of three, so a pick may land on the present target again.
  place(3, 0, 9);
  const auto seen = walk(200);
  int repeats = 0;
  // Steps from pick to pick and counts equal neighbours. With even odds about a third of the 99
  // pairs match, around 33, so more than 10 is a loose limit.
  for (size_t k = 2; k < seen.size(); k += 2) repeats += seen[k] == seen[k - 2];
  EXPECT_GT(repeats, 10);  // the current one included
}

TEST_F(WalkerTest, NothingElseToPickKeepsTheTargetAndSaysSoOnce) {
  // Capture begins before the walker is placed, so a message logged during its setup is caught
  // too.
  LogCapture log;
  place(1, 0, 0);
  EXPECT_EQ(walk(20), std::vector<int>(20, 0));
  const std::string& t = log.text();
  const auto first = t.find("no waypoint other than waypoint_last");
  ASSERT_NE(first, std::string::npos);
  // Searching on from just past the first match proves that the message was not logged a second
  // time.
  EXPECT_EQ(t.find("no waypoint other than waypoint_last", first + 1), std::string::npos);
}

TEST_F(WalkerTest, BadStartIndexStandsStillWithOneLine) {
  // Index 5 does not exist in a list of two. The walker must leave the index as it is and not read
  // past the list or pick a new target.
  place(2, 5, 0);
  LogCapture log;
  walk(30);
  EXPECT_EQ(walker->waypoint_index, 5);
  EXPECT_TRUE(log.contains("waypoint_index is outside waypoints"));
}

}  // namespace
}  // namespace yolka
