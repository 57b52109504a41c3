// The source state machine, the same on the silent back-end and on the OpenAL
// loopback device (where time only moves as sound is mixed).

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

// Each test runs once per back-end name. SetUp() builds a Runtime on that back-end with one
// object, whose source holds a 1 s tone. The three pointers refer to things the Runtime owns.
class AudioSourceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    auto backend = test::makeBackend(GetParam());
    // Skipping in SetUp() keeps the test body from running, so the pointers that are still null
    // are not used. TearDown() still runs and touches none of them.
    if (!backend) GTEST_SKIP() << GetParam() << " back-end not available";
    audio = &rt.emplaceModule<AudioSystem>(rt, std::move(backend));
    obj = &rt.createObject("speaker");
    src = &obj->add<AudioSource>();
    src->clip = AudioClip::tone("tone", 440.0f, 1.0f);
  }
  // The listener volume is static and would carry over into the next test.
  void TearDown() override { AudioListener::setVolume(1.0f); }

  void run(float seconds, float dt = 0.05f) {
    // Rounds to whole frames: 0.3 s at 0.05 s a frame is 6 steps, even if the division comes out
    // just under 6.
    for (int n = int(std::lround(seconds / dt)); n > 0; --n) rt.step(dt);
  }

  Runtime rt;
  AudioSystem* audio = nullptr;
  GameObject* obj = nullptr;
  AudioSource* src = nullptr;
};

// Less than half of the default 0.05 s frame, so a position that is one frame off fails.
constexpr float kTol = 0.02f;

TEST_P(AudioSourceTest, PlayPauseResumeStop) {
  EXPECT_FALSE(src->isPlaying());
  src->play();
  EXPECT_TRUE(src->isPlaying());
  run(0.3f);
  EXPECT_NEAR(src->time(), 0.3f, kTol);

  src->pause();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  run(0.2f);
  EXPECT_NEAR(src->time(), 0.3f, kTol) << "a paused source keeps its place";

  src->unPause();
  EXPECT_TRUE(src->isPlaying());
  run(0.2f);
  EXPECT_NEAR(src->time(), 0.5f, kTol) << "unPause continues where pause stopped";

  src->stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  src->unPause();  // nothing to resume after stop
  EXPECT_FALSE(src->isPlaying());
}

TEST_P(AudioSourceTest, PlayWhilePausedStartsOver) {
  src->play();
  run(0.4f);
  src->pause();
  // Unlike unPause(), play() gives up the kept place at 0.4 s and clears the paused state.
  src->play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(src->isPaused());
  EXPECT_NEAR(src->time(), 0.0f, kTol);
}

TEST_P(AudioSourceTest, EndOfClip) {
  struct Case {
    bool loop;
    float after;
    bool playing;
    float time;
  } cases[] = {
      {false, 1.2f, false, 0.0f},  // ends, rewinds
      {true, 1.3f, true, 0.3f},    // wraps round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "loop" : "once");
    // The clip lasts 1 s: after 1.3 s a loop is 0.3 s into its second pass, while a single pass
    // has ended and rewound to 0.
    src->loop = c.loop;
    src->play();
    run(c.after);
    EXPECT_EQ(src->isPlaying(), c.playing);
    EXPECT_NEAR(src->time(), c.time, kTol);
    // The looping case is still playing here, so it is stopped explicitly.
    src->stop();
  }
}

TEST_P(AudioSourceTest, SetTimeCuesWhenStoppedAndSeeksWhenPlaying) {
  src->setTime(0.4f);
  EXPECT_FLOAT_EQ(src->time(), 0.4f);
  src->play();
  run(0.1f);
  EXPECT_NEAR(src->time(), 0.5f, kTol) << "play starts from the cued place";

  src->setTime(0.2f);
  run(0.1f);
  EXPECT_NEAR(src->time(), 0.3f, kTol);

  src->pause();
  // Moves the kept place without resuming; the source goes on from 0.7 s only at unPause().
  src->setTime(0.7f);
  EXPECT_NEAR(src->time(), 0.7f, kTol);
  src->unPause();
  run(0.1f);
  EXPECT_NEAR(src->time(), 0.8f, kTol) << "unPause goes on from where setTime moved it";

  src->stop();
  src->setTime(5.0f);
  EXPECT_FLOAT_EQ(src->time(), 1.0f) << "clamped to the clip";
  src->setTime(-1.0f);
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  LogCapture log;
  // Ordered comparisons with NaN are false, so a plain range check would not catch it. The call
  // leaves the position at 0 and logs one line.
  src->setTime(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  EXPECT_EQ(log.lines(), 1);
}

TEST_P(AudioSourceTest, PitchScalesPlaybackRate) {
  struct Case {
    float pitch;
    float expectAfterHalfSecond;
  } cases[] = {
      {1.0f, 0.5f},   {0.8f, 0.4f}, {1.4f, 0.7f},
      {0.5f, 0.25f},  {0.0f, 0.0f},  // stands still, yet counts as playing
      {-2.0f, 0.0f},                 // negative reads as 0, never backwards
      {100.0f, 2.0f},                // capped at 4
  };
  // Longer than the fixture's 1 s tone, because the capped case covers 2 s of clip and would run
  // off its end.
  src->clip = AudioClip::tone("long", 220.0f, 10.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    src->pitch = c.pitch;
    src->play();
    run(0.5f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), c.expectAfterHalfSecond, 0.03f);
    src->stop();
  }
}

TEST_P(AudioSourceTest, PitchChangeWhilePlayingIsFollowed) {
  src->play();
  run(0.2f);
  // Set between frames: the next frame's end hands it to the voice, so that
  // frame still plays at the old rate.
  src->pitch = 2.0f;
  run(0.2f);
  // 0.2 s at the old rate, one more frame of 0.05 s at the old rate, then three frames at double
  // rate: 0.2 + 0.05 + 0.3 = 0.55.
  EXPECT_NEAR(src->time(), 0.2f + 0.05f + 0.15f * 2.0f, kTol);
}

TEST_P(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  src->play();
  src->setEnabled(false);
  EXPECT_FALSE(src->isPlaying());

  {
    LogCapture log;
    src->play();
    src->play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(log.lines(), 1) << "one warning, not one per call";
  }

  // Set while the source is still disabled, because it is acted on at the moment of enabling.
  src->playOnAwake = true;
  src->setEnabled(true);
  EXPECT_TRUE(src->isPlaying());
  // Deactivating the object works on the source like disabling the component: it stops, and
  // playOnAwake starts it again on return.
  obj->setActive(false);
  EXPECT_FALSE(src->isPlaying());
  obj->setActive(true);
  EXPECT_TRUE(src->isPlaying());
}

TEST_P(AudioSourceTest, PlayWithoutClipWarnsOnce) {
  src->clip = nullptr;
  LogCapture log;
  src->play();
  src->play();
  src->playOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
  // Three calls but one line: the second play() does not repeat the warning, and the null one-shot
  // adds none.
  EXPECT_EQ(log.lines(), 1);
}

TEST_P(AudioSourceTest, OneShotsSoundOverTheMainClip) {
  auto blip = AudioClip::tone("blip", 880.0f, 0.2f);
  src->playOneShot(blip);
  EXPECT_TRUE(src->isPlaying()) << "a one-shot counts as playing";
  EXPECT_FLOAT_EQ(src->time(), 0.0f) << "the main clip has not started";
  run(0.3f);
  EXPECT_FALSE(src->isPlaying()) << "it ended by itself";

  src->play();
  src->playOneShot(blip);
  src->stop();
  EXPECT_FALSE(src->isPlaying()) << "stop silences one-shots too";

  // More one-shots than a source keeps: the oldest give way, nothing breaks.
  for (int k = 0; k < AudioSource::kMaxOneShots + 4; ++k) src->playOneShot(blip);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LE(audio->backend().busyVoices(), AudioSource::kMaxOneShots);
}

TEST_P(AudioSourceTest, DestroyedSourceFreesItsVoices) {
  src->loop = true;
  src->play();
  src->playOneShot(AudioClip::tone("blip", 880.0f, 0.5f));
  // One voice for the looping clip and one for the one-shot.
  EXPECT_EQ(audio->backend().busyVoices(), 2);
  rt.destroy(*obj);
  // The loop has no end and the blip lasts 0.5 s, so after 0.05 s only the destruction can have
  // freed both voices.
  rt.step(0.05f);
  EXPECT_EQ(audio->backend().busyVoices(), 0);
}

TEST_P(AudioSourceTest, PauseAllHoldsEverythingWithoutChangingState) {
  src->play();
  run(0.2f);
  // A hold on the whole system, separate from the source's own pause(): isPlaying() stays true
  // while the position stands still.
  audio->pauseAll();
  run(0.3f);
  EXPECT_TRUE(src->isPlaying()) << "game code sees no change while the window is away";
  EXPECT_NEAR(src->time(), 0.2f, kTol);
  audio->resumeAll();
  run(0.2f);
  // 0.2 s before the hold and 0.2 s after it; the 0.3 s in between do not count.
  EXPECT_NEAR(src->time(), 0.4f, kTol);
}

TEST_P(AudioSourceTest, MusicSurvivesAFloodOfOneShots) {
  // More sounds than voices: the looping music is never the one stolen.
  src->loop = true;
  // Started before every one-shot, so a rule that simply took the oldest voice would take this one
  // first.
  src->play();
  auto blip = AudioClip::tone("blip", 880.0f, 0.5f);
  std::vector<AudioSource*> others;
  // Twice as many sounds as voices, so the pool runs out whatever its size and later sounds must
  // take voices from earlier ones.
  for (int k = 0; k < 2 * AudioBackend::kVoices; ++k) {
    auto& o = rt.createObject("blipper").add<AudioSource>();
    o.playOneShot(blip);
    others.push_back(&o);
  }
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LE(audio->backend().busyVoices(), audio->backend().voiceCount());
  EXPECT_TRUE(others.back()->isPlaying()) << "the newest sound took the oldest one's voice";
  EXPECT_FALSE(others.front()->isPlaying());
  run(0.1f);
  EXPECT_TRUE(src->isPlaying());
}

// The back-end name becomes the suffix of each test's name, so it may contain only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::ValuesIn(test::backendNames()),
                         [](const auto& test) { return test.param; });

TEST(AudioSystemTest, DefaultIsSilentNullBackend) {
  Runtime rt;
  // No back-end was emplaced, so this is what a plain Runtime creates for itself.
  EXPECT_EQ(rt.module<AudioSystem>().backend().name(), "null");
}

TEST(AudioListenerTest, VolumeIsClampedAndNanIgnored) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}};
  for (auto c : cases) {
    AudioListener::setVolume(c.in);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.out);
  }
  LogCapture log;
  AudioListener::setVolume(std::numeric_limits<float>::quiet_NaN());
  // Still 0 from the last case in the table: NaN leaves the earlier volume in place.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(log.lines(), 1);
  // The volume is static, so full volume is restored for the tests that follow.
  AudioListener::setVolume(1.0f);
}

TEST(AudioSystemTest, NullBackendRecordsWhatStarted) {
  Runtime rt;
  auto& audio = rt.emplaceModule<AudioSystem>(rt, std::make_unique<NullAudioBackend>());
  auto& src = rt.createObject("s").add<AudioSource>();
  src.clip = AudioClip::tone("growl", 60.0f, 0.5f);
  src.play();
  src.playOneShot(AudioClip::tone("click", 1800.0f, 0.05f));
  // The cast holds because a NullAudioBackend was emplaced a few lines above.
  auto& null = static_cast<NullAudioBackend&>(audio.backend());
  // Clip names in the order they started, one-shots included, and recorded without stepping a
  // frame.
  EXPECT_EQ(null.started(), (std::vector<std::string>{"growl", "click"}));
}

}  // namespace
}  // namespace yolka

namespace yolka {
namespace {

TEST(AudioListenerTest, TheLastEnabledListenerHears) {
  Runtime rt;
  auto& audio = rt.emplaceModule<AudioSystem>(rt, std::make_unique<NullAudioBackend>());
  auto& null = static_cast<NullAudioBackend&>(audio.backend());
  auto& first = rt.createObject("camera1");
  first.add<AudioListener>();
  first.transform().setPosition({1, 2, 3});
  // Both listeners are enabled now, and the one added later decides the position.
  auto& second = rt.createObject("camera2");
  second.add<AudioListener>();
  second.transform().setPosition({-5, 0, 0});
  rt.step(0.02f);
  EXPECT_EQ(null.listener().position, glm::vec3(-5, 0, 0));

  // With the later listener inactive, the first one is heard from again, without being re-enabled.
  second.setActive(false);
  rt.step(0.02f);
  EXPECT_EQ(null.listener().position, glm::vec3(1, 2, 3));

  rt.destroy(first);
  rt.step(0.02f);
  rt.step(0.02f);
  // second is still inactive and first is destroyed, so no enabled listener is left.
  EXPECT_EQ(null.listener().position, glm::vec3(0)) << "no listener: heard from the origin";
}

}  // namespace
}  // namespace yolka
