#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "game/story/ai_idle.h"
#include "game/story/randomDance.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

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
  const Step walk[] = {{40.0f, true}, {30.0f, true}, {29.9f, false}, {30.0f, false}, {30.1f, true}, {0.0f, false}};
  for (const Step& s : walk) {
    player.transform().setPosition({s.x, 0.0f, 0.0f});
    w.frames(1);
    EXPECT_EQ(figure.activeSelf(), s.visible) << "player at " << s.x;
  }
  EXPECT_FLOAT_EQ(idle.dist, 0.0f);
}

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
  for (const char* n : {"hey", "ho", "la"}) dance.clips.push_back(AudioClip::tone(n, 440.0f, 0.5f));

  w.frames(1);
  EXPECT_GE(anim.getInteger("dance"), 0);
  EXPECT_LE(anim.getInteger("dance"), 3);
  EXPECT_EQ(backend.started().size(), 1u);  // the first line, at start

  w.seconds(2.9);
  EXPECT_EQ(backend.started().size(), 1u);
  // 200 draws of one in two: far from none and far from all.
  w.seconds(600.0);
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
  w.frames(400);
  EXPECT_TRUE(anim.hasParameter("dance"));
  EXPECT_EQ(log.lines(), 1);
}

}  // namespace
}  // namespace yolka
