/*
 * Exercises the flying creature in a StoryNight world: how its target point wanders or locks onto
 * the player, how the body steers after that point, and what its contacts do. The point is a child
 * of the home object while the body flies on its own, so a test can move one and watch the other.
 * Contacts are handed over with touch, without a real collision, and their results are read from
 * the thirst bar, the animator's entry count and the active state of the panels.
 */
#include <glm/geometric.hpp>

#include "tests/game/story/StoryNight.h"

namespace yolka::test {
namespace {

TEST(Ghost, WanderPointsFillTheCubeClippedToTheBall) {
  // The point has length 8.66, so it is scaled by 5 / 8.66 and each part becomes 2.8868. The
  // second point is 3.74 long, already inside the ball, and must come back unchanged.
  const glm::vec3 clipped = Ghost::clipToBall({5.0f, 5.0f, 5.0f}, 5.0f);
  EXPECT_NEAR(clipped.x, 2.8868f, 1e-4f);
  EXPECT_NEAR(glm::length(clipped), 5.0f, 1e-5f);
  EXPECT_EQ(Ghost::clipToBall({1.0f, -2.0f, 3.0f}, 5.0f), glm::vec3(1.0f, -2.0f, 3.0f));
}

TEST(Ghost, TargetIsACreatedChildOfHome) {
  StoryNight n;
  GameObject& target = *n.ghost->ghostPoint;
  EXPECT_EQ(target.name(), "Target");
  EXPECT_EQ(target.transform().parent(), &n.home->transform());
  EXPECT_EQ(n.ghost->player.get(), n.player1);
}

TEST(Ghost, WandersWithinItsRadiusAndPicksEveryFrameWithAZeroInterval) {
  StoryNight n;
  n.ghost->flyingRadius = 5.0f;
  n.ghost->nextPointTime = {0.0f, 0.0f};
  n.ghost->timer = 0.0f;  // the home's own interval has started one wait already
  Transform& target = n.ghost->ghostPoint->transform();
  glm::vec3 last = target.localPosition();
  int moved = 0;
  for (int k = 0; k < 30; ++k) {
    n.frames(1);
    const glm::vec3 p = target.localPosition();
    EXPECT_LE(glm::length(p), 5.0f + 1e-4f);
    moved += p != last;
    last = p;
  }
  EXPECT_EQ(moved, 30);

  n.ghost->nextPointTime = {1.0f, 1.0f};
  // The wait still running was drawn with a zero interval, so this frame picks a point and loads
  // the new one-second wait. The target then holds at 0.9 s and has moved by 1.1 s.
  n.frames(1);
  last = target.localPosition();
  n.seconds(0.9);
  EXPECT_EQ(target.localPosition(), last);
  n.seconds(0.2);
  EXPECT_NE(target.localPosition(), last);
}

TEST(Ghost, HuntsThePlayerInsideTheAttackRadiusOfHome) {
  StoryNight n;
  n.ghost->attackRadius = 10.0f;
  // A distance of exactly 10 still counts as inside the radius; at 10.5 the point lets go of the
  // player.
  n.player1->transform().setPosition(n.home->transform().position() + glm::vec3(0.0f, 0.0f, 10.0f));
  n.frames(1);
  EXPECT_EQ(n.ghost->ghostPoint->transform().position(), n.player1->transform().position());
  n.player1->transform().setPosition(n.home->transform().position() + glm::vec3(0.0f, 0.0f, 10.5f));
  n.frames(1);
  EXPECT_NE(n.ghost->ghostPoint->transform().position(), n.player1->transform().position());
}

TEST(Ghost, BodyFliesForwardAtItsSpeedAndTurnsTowardsTheTarget) {
  StoryNight n;
  n.ghost->attackRadius = 1000.0f;  // the target sits on the player
  n.ghost->ghostSpeed = 6.0f;
  n.ghost->rotationSpeed = 2.0f;
  Transform& body = n.ghostBody->transform();
  const glm::vec3 toPlayer = glm::normalize(n.player1->transform().position() - body.position());
  const float before = glm::dot(body.forward(), toPlayer);
  glm::vec3 p = body.position();
  n.frames(1);
  EXPECT_NEAR(glm::distance(body.position(), p), 6.0f / 60.0f, 1e-4f);
  n.seconds(2.0);
  EXPECT_GT(glm::dot(body.forward(), toPlayer), before);
  n.seconds(20.0);
  EXPECT_GT(glm::dot(body.forward(), glm::normalize(n.player1->transform().position() - body.position())),
            0.9f);

  // Straight above its target it still has a rotation to turn to.
  n.ghost->attackRadius = 0.0f;
  // With no attack radius and 50 s left to wait, nothing replaces the hand-placed point during the
  // 30 frames. A view straight down is parallel to the up axis, the case in which a look rotation
  // can degenerate into NaN.
  n.ghost->nextPointTime = {100.0f, 100.0f};
  n.ghost->ghostPoint->transform().setPosition(body.position() + glm::vec3(0.0f, -10.0f, 0.0f));
  n.ghost->timer = 50.0f;
  n.frames(30);
  const glm::quat q = body.rotation();
  EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
}

// ---------------------------------------------------------------- contacts

TEST(GhostContact, MugQuenchesCucumberDropsAndStoneOnlySpins) {
  StoryNight n;
  n.zhazhda->setFill(0.5f);
  const int flying = n.ghostAnim->entries();  // his flight is a state too
  n.touch(*n.ghostBody, n.thing("mug"));
  EXPECT_FLOAT_EQ(n.zhazhda->fill(), 0.7f);
  EXPECT_EQ(n.ghostAnim->currentState(), "rotate");
  EXPECT_EQ(n.ghostAnim->entries(), flying + 1);

  n.touch(*n.ghostBody, n.thing("ogurez"));
  GameObject* burst = n.rt.findPath("/KakaBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().position(), n.ghostTrig->kakaPoint->position());
  // No frame runs between the touches, so the animator is already in "rotate" here; the count goes
  // up because the state is entered anew.
  EXPECT_EQ(n.ghostAnim->entries(), flying + 2);

  n.touch(*n.ghostBody, n.thing("kamen"));
  EXPECT_EQ(n.ghostAnim->entries(), flying + 3);
  EXPECT_FLOAT_EQ(n.zhazhda->fill(), 0.7f);
}

TEST(GhostContact, MugWithoutAStoryControllerOnlySpins) {
  StoryNight n;
  n.rt.destroy(n.gc->gameObject());
  n.frames(1);
  LogCapture log;
  n.touch(*n.ghostBody, n.thing("mug"));
  EXPECT_EQ(n.ghostAnim->currentState(), "rotate");
  EXPECT_EQ(log.lines(), 0) << log.text();
}

struct GhostKillCase {
  int level;
  bool surv;
  bool kills;
};
class GhostKill : public ::testing::TestWithParam<GhostKillCase> {};

// A touch spares the player on level 0 while surv is unset. On a kill the screamer shows at once
// and is gone by 1.05 s, when the fifth death screen is up; the death panel follows by 3.05 s.
TEST_P(GhostKill, TouchKillsExceptOnStoryLevelZero) {
  const GhostKillCase c = GetParam();
  StoryNight n(c.level);
  n.startNight();
  n.ghostTrig->surv = c.surv;
  n.touch(*n.ghostBody, *n.player1);
  EXPECT_EQ(n.playerRoot->activeSelf(), !c.kills);
  EXPECT_EQ(n.screamer->activeSelf(), c.kills);
  n.seconds(1.05);
  EXPECT_FALSE(n.screamer->activeSelf());
  EXPECT_EQ(n.screens[4]->activeSelf(), c.kills);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(n.screens[k]->activeSelf());
  n.seconds(2.0);
  EXPECT_EQ(n.deathUI->activeSelf(), c.kills);
}

INSTANTIATE_TEST_SUITE_P(Cases, GhostKill,
                         ::testing::Values(GhostKillCase{2, false, true}, GhostKillCase{0, false, false},
                                           GhostKillCase{0, true, true}));

}  // namespace
}  // namespace yolka::test
