// The winter scenes' music, synthesised: a calm gameplay track (celesta over a
// soft pad), a slower cutscene track (low strings in a minor key) and a jolly
// boat waltz (a reedy squeeze-box). All three loop seamlessly.
//
// The "WinterMusic" template holds one source per track (children "Cutscene",
// "Gameplay", "Boat") and the WinterMusicMix that lets one of them play. The
// cutscene child starts inactive: a scene that opens with a cutscene switches it
// on, and the gameplay track takes over from its position when it goes off.

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/environment/WinterMusicMix.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka::prefabs {
namespace {

constexpr int kRate = 22050;

float midiHz(int note) {
  return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

// One voice: a note number (0 rests) every `beat` seconds, held for `length` beats.
struct Note {
  int pitch;
  float length;
};

enum class Timbre { Celesta, Pad, Strings, Reed, Bass };

// sin(k x) for k = 1..n into h[1..n], from sin x and cos x (sin((k+1)x) = 2 cos x sin kx -
// sin((k-1)x)): the tracks are synthesised at start, and a sine per harmonic per sample was
// most of the cost of loading a winter scene.
void harmonics(float s1, float c1, int n, float* h) {
  h[0] = 0.0f;
  h[1] = s1;
  for (int k = 1; k < n; ++k) h[k + 1] = 2.0f * c1 * h[k] - h[k - 1];
}

// A sine and cosine of a steadily turning phase, turned a sample at a time (in double, so
// they stay on the circle over the longest note).
struct Phasor {
  double s = 0.0, c = 1.0, ds = 0.0, dc = 1.0;
  explicit Phasor(double radiansPerSample) : ds(std::sin(radiansPerSample)), dc(std::cos(radiansPerSample)) {}
  void step() {
    const double ns = s * dc + c * ds;
    c = c * dc - s * ds;
    s = ns;
  }
};

// p: the note's fundamental; q: the same a little sharp (the second reed).
float voice(Timbre t, const Phasor& p, const Phasor& q, float phase, float age, float held) {
  const float tau = glm::two_pi<float>();
  float h[6];
  const float s1 = float(p.s), c1 = float(p.c);
  switch (t) {
    case Timbre::Celesta: {
      // Struck: a bright attack that rings down.
      harmonics(s1, c1, 4, h);
      const float env = std::exp(-age * 3.2f) * std::min(age / 0.004f, 1.0f);
      return env * (h[1] + 0.45f * h[4] * std::exp(-age * 9.0f) + 0.2f * h[2]);
    }
    case Timbre::Pad: {
      harmonics(s1, c1, 3, h);
      const float env = std::min(age / 0.6f, 1.0f) * std::min(std::max(held - age, 0.0f) / 0.5f + 0.0f, 1.0f);
      return env * (h[1] + 0.3f * h[2] + 0.12f * h[3]);
    }
    case Timbre::Strings: {
      const float env = std::min(age / 0.35f, 1.0f) * std::min(std::max(held - age, 0.0f) / 0.3f, 1.0f);
      const float vib = 1.0f + 0.004f * std::sin(tau * 5.5f * age);
      const float x = tau * phase * vib;
      harmonics(std::sin(x), std::cos(x), 4, h);
      return env * (h[1] + 0.5f * h[2] + 0.33f * h[3] + 0.2f * h[4]);
    }
    case Timbre::Reed: {
      const float env = std::min(age / 0.03f, 1.0f) * std::min(std::max(held - age, 0.0f) / 0.06f, 1.0f);
      // Two reeds a little apart, as a squeeze-box has.
      harmonics(s1, c1, 5, h);
      const float a = h[1] + 0.6f * h[2] + 0.45f * h[3] + 0.3f * h[5];
      harmonics(float(q.s), float(q.c), 2, h);
      const float b = h[1] + 0.6f * h[2];
      return env * 0.6f * (a + 0.5f * b);
    }
    case Timbre::Bass: {
      harmonics(s1, c1, 2, h);
      const float env = std::min(age / 0.01f, 1.0f) * std::exp(-age * 2.0f);
      return env * (h[1] + 0.25f * h[2]);
    }
  }
  return 0.0f;
}

// Adds one voice's line into out, looping at the end of the buffer.
void render(std::vector<float>& out, const std::vector<Note>& line, float beat, Timbre t, float gain,
            float sustain = 1.0f) {
  float start = 0.0f;
  for (const Note& n : line) {
    const float held = n.length * beat * sustain;
    if (n.pitch > 0) {
      const float hz = midiHz(n.pitch);
      const float ring = t == Timbre::Celesta || t == Timbre::Bass ? held + 1.5f : held;
      const int first = int(start * kRate), count = int(ring * kRate);
      const double turn = 2.0 * glm::pi<double>() * double(hz) / kRate;
      Phasor p(turn), q(turn * 1.004);
      for (int i = 0; i < count; ++i) {
        const float age = float(i) / kRate;
        size_t k = size_t(first + i) % out.size();
        out[k] += gain * voice(t, p, q, hz * age, age, held);
        p.step();
        q.step();
      }
    }
    start += n.length * beat;
  }
}

std::shared_ptr<AudioClip> finish(const char* name, std::vector<float> s) {
  float peak = 1e-4f;
  for (float x : s) peak = std::max(peak, std::abs(x));
  const float g = 0.55f / peak;
  for (float& x : s) x *= g;
  return AudioClip::fromSamples(name, kRate, std::move(s));
}

std::vector<Note> chords(std::initializer_list<int> roots, float bars, int offset) {
  std::vector<Note> v;
  for (int r : roots) v.push_back({r + offset, bars});
  return v;
}

std::shared_ptr<AudioClip> gameplayTrack() {
  static auto clip = [] {
    // 8 bars of 4 beats at 76 beats a minute, in D major: a quiet, twinkling night.
    const float beat = 60.0f / 76.0f;
    std::vector<float> s(size_t(32 * beat * kRate), 0.0f);
    const std::vector<Note> melody = {{74, 1}, {78, 1}, {81, 2}, {79, 1}, {78, 1}, {76, 2}, {74, 1}, {76, 1},
                                      {78, 1}, {81, 1}, {79, 4}, {78, 1}, {79, 1}, {81, 2}, {83, 1}, {81, 1},
                                      {79, 2}, {78, 1}, {76, 1}, {74, 1}, {73, 1}, {74, 4}};
    render(s, melody, beat, Timbre::Celesta, 0.35f);
    // D, Bm, G, A, D, Bm, Em, A: pad triads, one per bar.
    const int roots[] = {62, 59, 55, 57, 62, 59, 52, 57};
    const bool minor[] = {false, true, false, false, false, true, true, false};
    for (int third : {0, 1, 2}) {
      std::vector<Note> line;
      for (int b = 0; b < 8; ++b) {
        const int step = third == 0 ? 0 : third == 1 ? (minor[b] ? 3 : 4) : 7;
        line.push_back({roots[b] + step, 4});
      }
      render(s, line, beat, Timbre::Pad, 0.12f);
    }
    std::vector<Note> bass;
    for (int b = 0; b < 8; ++b) {
      bass.push_back({roots[b] - 24, 2});
      bass.push_back({roots[b] - 17, 2});
    }
    render(s, bass, beat, Timbre::Bass, 0.3f);
    return finish("music_gameplay", std::move(s));
  }();
  return clip;
}

std::shared_ptr<AudioClip> cutsceneTrack() {
  static auto clip = [] {
    // 6 slow bars in A minor: something is coming through the snow.
    const float beat = 60.0f / 56.0f;
    std::vector<float> s(size_t(24 * beat * kRate), 0.0f);
    render(s, {{69, 2}, {72, 2}, {71, 3}, {67, 1}, {69, 4}, {64, 2}, {65, 2}, {64, 3}, {62, 1}, {64, 4}},
           beat, Timbre::Strings, 0.3f);
    render(s, chords({57, 53, 55, 52, 53, 52}, 4, 0), beat, Timbre::Strings, 0.18f);
    render(s, chords({57, 53, 55, 52, 53, 52}, 4, -24), beat, Timbre::Strings, 0.22f);
    render(s, chords({60, 57, 59, 56, 57, 56}, 4, 0), beat, Timbre::Pad, 0.1f);
    return finish("music_cutscene", std::move(s));
  }();
  return clip;
}

std::shared_ptr<AudioClip> boatTrack() {
  static auto clip = [] {
    // A waltz in G: oom-pah-pah under a reedy tune, 8 bars of 3.
    const float beat = 60.0f / 150.0f;
    std::vector<float> s(size_t(24 * beat * kRate), 0.0f);
    render(s,
           {{67, 1},
            {71, 1},
            {74, 1},
            {76, 2},
            {74, 1},
            {72, 1},
            {69, 1},
            {72, 1},
            {74, 3},
            {74, 1},
            {72, 1},
            {71, 1},
            {69, 2},
            {66, 1},
            {67, 3},
            {0, 3}},
           beat, Timbre::Reed, 0.3f, 0.9f);
    const int roots[] = {55, 55, 60, 62, 62, 62, 55, 55};
    std::vector<Note> oom, pah;
    for (int r : roots) {
      oom.push_back({r - 12, 1});
      oom.push_back({0, 2});
      pah.push_back({0, 1});
      pah.push_back({r + 4, 1});
      pah.push_back({r + 7, 1});
    }
    render(s, oom, beat, Timbre::Bass, 0.35f);
    render(s, pah, beat, Timbre::Reed, 0.12f, 0.6f);
    return finish("music_boat", std::move(s));
  }();
  return clip;
}

Template winterMusic() {
  return Template{"WinterMusic", [](GameObject& root) {
                    Runtime& rt = root.runtime();
                    auto track = [&](const char* name, std::shared_ptr<AudioClip> clip, bool active) {
                      GameObject& o = rt.createObject(name, &root.transform());
                      AudioSource& a = o.add<AudioSource>();
                      a.clip = std::move(clip);
                      a.loop = true;
                      a.volume = 0.45f;
                      a.bus = AudioBus::Music;
                      o.setActive(active);
                      return &a;
                    };
                    AudioSource* cutscene = track("Cutscene", cutsceneTrack(), false);
                    AudioSource* gameplay = track("Gameplay", gameplayTrack(), true);
                    AudioSource* boat = track("Boat", boatTrack(), true);
                    WinterMusicMix& mix = root.add<WinterMusicMix>();
                    mix.mainCutsceneMusic = cutscene;
                    mix.gameplayMusic = gameplay;
                    mix.boatMusic = {Ref<AudioSource>(boat)};
                  }};
}

}  // namespace

YOLKA_PREFAB(WinterMusic, winterMusic);

}  // namespace yolka::prefabs
