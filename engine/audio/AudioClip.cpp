/*
 * Clips are synthesised here as mono float buffers and handed out as shared pointers. tone() and
 * noise() settle the sample rate, size the buffer with framesFor(), fill it, soften its ends with
 * fadeEdges() and finish in fromSamples(). silence() skips the fades. The constructor gives each
 * clip its own serial from a process-wide atomic counter, so clips built on different threads do
 * not share one.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace yolka {

namespace {
std::atomic<uint64_t> gNextSerial{1};

size_t framesFor(float seconds, int rate) {
  // Written as a negated comparison so that NaN is also turned into an empty clip.
  if (!(seconds > 0.0f) || rate <= 0) return 0;
  return size_t(std::lround(double(seconds) * rate));
}

// Short fades so a clip never starts or ends on a jump (a click).
void fadeEdges(std::vector<float>& s, int rate) {
  // A fade lasts rate / 200 frames, 110 at 22050 Hz. The half-length limit keeps the two fades
  // from overlapping in a very short clip.
  const size_t n = std::min(s.size() / 2, size_t(rate / 200));
  for (size_t k = 0; k < n; ++k) {
    const float g = float(k) / float(n);
    s[k] *= g;
    s[s.size() - 1 - k] *= g;
  }
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      samples_(std::move(samples)),
      serial_(gNextSerial++) {}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate,
                                                  std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::tone(std::string name, float frequency, float seconds, Waveform wave,
                                           float amplitude, int sampleRate) {
  // The rate is replaced before framesFor() sees it; a rate of 0 would otherwise yield an empty
  // clip.
  if (sampleRate <= 0) sampleRate = kDefaultSampleRate;
  std::vector<float> s(framesFor(seconds, sampleRate));
  double phase = 0.0;
  // Phase is counted in cycles, so one sample of an 880 Hz tone at 22050 Hz advances it by about
  // 0.04.
  const double step = double(frequency) / sampleRate;
  for (float& x : s) {
    const double p = phase - std::floor(phase);
    switch (wave) {
      case Waveform::Sine:
        x = float(std::sin(2.0 * std::numbers::pi * p));
        break;
      case Waveform::Square:
        x = p < 0.5 ? 1.0f : -1.0f;
        break;
      case Waveform::Triangle:
        x = float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        break;
      case Waveform::Saw:
        x = float(2.0 * p - 1.0);
        break;
    }
    x *= amplitude;
    phase += step;
  }
  fadeEdges(s, sampleRate);
  return fromSamples(std::move(name), sampleRate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::noise(std::string name, float seconds, float amplitude, uint32_t seed,
                                            int sampleRate) {
  if (sampleRate <= 0) sampleRate = kDefaultSampleRate;
  std::vector<float> s(framesFor(seconds, sampleRate));
  // xorshift32: tiny, and the same on every platform (std distributions are not)
  uint32_t x = seed ? seed : 0x9e3779b9u;
  for (float& v : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it: 2147483648
    // gives 0.
    v = (float(x) / 2147483648.0f - 1.0f) * amplitude;
  }
  fadeEdges(s, sampleRate);
  return fromSamples(std::move(name), sampleRate, std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, float seconds, int sampleRate) {
  if (sampleRate <= 0) sampleRate = kDefaultSampleRate;
  return fromSamples(std::move(name), sampleRate, std::vector<float>(framesFor(seconds, sampleRate), 0.0f));
}

}  // namespace yolka
