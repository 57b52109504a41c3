#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a sample rate.
// Every sound of the game is made in code (see Sounds.h), so a clip is built
// from oscillators and noise or from samples a synthesiser wrote.
//
//   auto beep = AudioClip::tone("beep", 880.0f, 0.2f);
//   source.clip = beep;
//
// Clips are shared (std::shared_ptr) and never change after they are built, so
// a back-end may upload one once and keep it while anybody holds it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace yolka {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 22050;

  // Takes the samples as they are (values outside [-1, 1] are clipped on upload).
  static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, std::vector<float> samples);
  // A steady tone, with 5 ms fades at both ends so it starts and ends without a click.
  static std::shared_ptr<AudioClip> tone(std::string name, float frequency, float seconds,
                                         Waveform wave = Waveform::Sine, float amplitude = 0.5f,
                                         int sampleRate = kDefaultSampleRate);
  // White noise from a fixed seed: the same seed gives the same samples.
  static std::shared_ptr<AudioClip> noise(std::string name, float seconds, float amplitude = 0.5f,
                                          uint32_t seed = 1, int sampleRate = kDefaultSampleRate);
  // A clip of silence (what a missing sound plays, so callers need no null checks).
  static std::shared_ptr<AudioClip> silence(std::string name, float seconds,
                                            int sampleRate = kDefaultSampleRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return 1; }
  size_t frames() const { return samples_.size(); }
  // Seconds.
  float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f; }
  const std::vector<float>& samples() const { return samples_; }
  // Unique per clip for the life of the process: back-ends key their buffers by it.
  uint64_t serial() const { return serial_; }

  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  uint64_t serial_;
};

}  // namespace yolka
