// What the OpenAL back-end actually mixes, heard through the loopback device:
// pitch, the gains that must silence or halve a sound, and 3D placement.

#ifdef YOLKA_HAVE_OPENAL

#include <cmath>
#include <span>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

constexpr int kRate = 44100;

class LoopbackTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the unique_ptr moves into the audio system, so the tests can
  // still reach the capture buffer. It is valid only while that system owns the back-end. The
  // source loops a 5 s tone, so a test can listen for longer without it ending.
  void SetUp() override {
    auto backend = OpenAlBackend::openLoopback(kRate);
    if (!backend) GTEST_SKIP() << "no OpenAL loopback device";
    al = backend.get();
    audio = &rt.emplaceModule<AudioSystem>(rt, std::move(backend));
    src = &rt.createObject("speaker").add<AudioSource>();
    src->clip = AudioClip::tone("a4", 440.0f, 5.0f);
    src->loop = true;
  }
  // The listener volume is static and would leak into the next test, so it goes back to full even
  // when a test ends early.
  void TearDown() override { AudioListener::setVolume(1.0f); }

  // Mixes `seconds` of the running game and returns what came out (stereo).
  std::span<const float> listen(float seconds) {
    // Clearing first leaves only this window in the buffer. The span owns no samples, so it must
    // be read before the next call to listen.
    al->clearCaptured();
    al->setCapture(true);
    // Time moves in whole 20 ms steps, rounded to the nearest: 0.5 s is 25 steps and 0.05 s is 3.
    for (int n = int(std::lround(seconds / 0.02f)); n > 0; --n) rt.step(0.02f);
    al->setCapture(false);
    return al->captured();
  }
  // Samples are interleaved, left at even places and right at odd ones, so the walk starts at the
  // channel and skips by two. Nothing captured gives 0 instead of a division by zero.
  static float rms(std::span<const float> stereo, int channel) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t k = size_t(channel); k < stereo.size(); k += 2, ++n) sum += double(stereo[k]) * stereo[k];
    return n ? float(std::sqrt(sum / double(n))) : 0.0f;
  }
  // Counts upward zero crossings on the left channel and divides by the seconds heard: 220
  // crossings in 0.5 s give 440 Hz. The span must hold samples, or this is 0/0.
  static float frequency(std::span<const float> stereo) {
    int rising = 0;
    for (size_t k = 2; k < stereo.size(); k += 2) rising += stereo[k - 2] < 0.0f && stereo[k] >= 0.0f;
    return float(rising) / (float(stereo.size() / 2) / kRate);
  }

  Runtime rt;
  OpenAlBackend* al = nullptr;
  AudioSystem* audio = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(LoopbackTest, PitchShiftsTheHeardFrequency) {
  for (float pitch : {1.0f, 1.4f, 0.8f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "pitch " << pitch);
    src->pitch = pitch;
    src->play();
    listen(0.05f);  // past the fade-in
    // One crossing more or less in half a second moves the result by 2 Hz, which the tolerance of
    // 4 allows.
    EXPECT_NEAR(frequency(listen(0.5f)), 440.0f * pitch, 4.0f);
    src->stop();
  }
}

TEST_F(LoopbackTest, GainsThatSilenceOrScale) {
  src->play();
  listen(0.05f);
  const float full = rms(listen(0.2f), 0);
  // Every later level is divided by this one, so a near-silent reference must stop the test here.
  ASSERT_GT(full, 0.05f);

  // Each row sets all the switches, so it also undoes the row before it. The last row shows that
  // no setting sticks.
  struct Case {
    const char* what;
    float volume = 1.0f;
    bool mute = false;
    float listener = 1.0f;
    bool paused = false;
    bool allPaused = false;
    float ratio;
  } cases[] = {
      {"volume 0.5", 0.5f, false, 1.0f, false, false, 0.5f},
      {"mute", 1.0f, true, 1.0f, false, false, 0.0f},
      {"listener 0 (pause menu)", 1.0f, false, 0.0f, false, false, 0.0f},
      {"listener 0.5", 1.0f, false, 0.5f, false, false, 0.5f},
      {"paused", 1.0f, false, 1.0f, true, false, 0.0f},
      {"window lost focus", 1.0f, false, 1.0f, false, true, 0.0f},
      {"all back to normal", 1.0f, false, 1.0f, false, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    src->volume = c.volume;
    src->mute = c.mute;
    AudioListener::setVolume(c.listener);
    if (c.paused)
      src->pause();
    else
      src->unPause();
    if (c.allPaused)
      audio->pauseAll();
    else
      audio->resumeAll();
    listen(0.1f);  // the change reaches the voice, and OpenAL glides to it
    EXPECT_NEAR(rms(listen(0.2f), 0) / full, c.ratio, 0.02f);
  }
}

TEST_F(LoopbackTest, SpatialSourcesAreHeardFromTheirSide) {
  auto& ears = rt.createObject("camera").add<AudioListener>();
  src->spatialBlend = 1.0f;
  src->transform().setPosition({3.0f, 0.0f, 0.0f});  // to the right (x right, z forward)
  src->play();
  listen(0.05f);
  auto heard = listen(0.2f);
  EXPECT_GT(rms(heard, 1), 1.5f * rms(heard, 0)) << "right channel";

  // Half a turn about the y axis swaps the listener's left and right while the source stays put.
  ears.transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  listen(0.1f);
  heard = listen(0.2f);
  EXPECT_GT(rms(heard, 0), 1.5f * rms(heard, 1)) << "turned round, it is on the left";

  src->spatialBlend = 0.0f;
  listen(0.1f);
  heard = listen(0.2f);
  EXPECT_NEAR(rms(heard, 0), rms(heard, 1), 0.01f) << "a flat sound is centred";
}

TEST_F(LoopbackTest, DistanceAttenuates) {
  rt.createObject("camera").add<AudioListener>();
  src->spatialBlend = 1.0f;
  src->minDistance = 1.0f;
  src->transform().setPosition({0.0f, 0.0f, 1.0f});
  src->play();
  listen(0.05f);
  // The source is straight ahead, so one channel is enough to measure. At 1 m it sits on the
  // reference distance; at 10 m the expected ratio is 1/10.
  const float near = rms(listen(0.2f), 0);
  src->transform().setPosition({0.0f, 0.0f, 10.0f});
  listen(0.1f);
  const float far = rms(listen(0.2f), 0);
  EXPECT_NEAR(far / near, 0.1f, 0.02f) << "inverse distance from the 1 m reference";
}

TEST_F(LoopbackTest, FinishedSoundsGiveTheirVoicesBack) {
  auto blip = AudioClip::tone("blip", 880.0f, 0.05f);
  // A blip lasts 2.5 steps and a new one starts at each step, so they overlap for 4 s. The looping
  // clip is not played here, so after the final wait no voice should be busy.
  for (int k = 0; k < 200; ++k) {
    src->playOneShot(blip);
    rt.step(0.02f);
  }
  listen(0.2f);
  EXPECT_EQ(al->busyVoices(), 0);
}

}  // namespace
}  // namespace yolka

#endif
