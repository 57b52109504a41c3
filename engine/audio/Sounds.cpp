/*
 * Builds the game's sound effects and music from arithmetic on demand and hands them out as shared
 * clips by name. A request looks in a cache, then in a table pairing names with maker functions;
 * the maker fills a mono Buffer from noise, oscillators, envelopes and filters. A last step scales
 * the samples to a chosen peak and treats the ends, by fading for one-shots and by joining tail to
 * head for loops, before moving them into an AudioClip. Noise seeds are fixed, so a name gives the
 * same sound in each run. The cache has no lock, so requests must come from one thread at a time.
 */
#include "engine/audio/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace yolka {

namespace {

// An int, so the loops turn k into a float before dividing by it; in whole numbers k / kRate would
// be 0 for the entire first second.
constexpr int kRate = AudioClip::kDefaultSampleRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small synthesiser: every sound is noise and oscillators shaped by envelopes
// and filters, written into a mono buffer.
struct Buffer {
  std::vector<float> s;
  // Starts as zeros, so helpers such as woodHit and bell can add their layers with +=. A fraction
  // of a sample is dropped.
  explicit Buffer(float seconds) : s(size_t(seconds * kRate), 0.0f) {}
  // Turns seconds into a sample index. Negative times give 0, but times past the end are not
  // limited: callers must bound the index or wrap it.
  size_t at(float t) const { return size_t(std::max(0.0f, t) * kRate); }
};

// A 32-bit xorshift generator. Zero would map to zero for ever, so a zero seed is replaced by 1.
struct Noise {
  uint32_t x;
  explicit Noise(uint32_t seed) : x(seed ? seed : 1u) {}
  float next() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // x spans 1 to 2^32 - 1; dividing by 2^31 gives 0 to 2, and the shift brings it to -1 to 1.
    return float(x) / 2147483648.0f - 1.0f;
  }
  // Takes one step of the same sequence as next(). Adding, removing or reordering draws in a maker
  // therefore changes all the noise that follows.
  float uniform(float a, float b) { return a + (b - a) * (next() * 0.5f + 0.5f); }
};

// Topology-preserving state-variable filter: stable at any cutoff we sweep it to.
struct Svf {
  // The filter's memory between samples. Each continuous signal needs its own Svf, fed in time
  // order; sharing one would mix the ringing of two sounds.
  float ic1 = 0, ic2 = 0;
  // No caller passes a negative cutoff, so -1 makes the first run() compute g.
  float cutoff_ = -1.0f, g = 0.0f;  // tan() only when the cutoff moves
  struct Out {
    float low, band, high;
  };
  // Feeds one sample through and returns all three outputs at once. A higher q narrows the band
  // and makes it ring longer; the band output is also about q times louder at the cutoff, which
  // the makers' gains have to balance.
  Out run(float x, float cutoff, float q) {
    if (cutoff != cutoff_) {
      cutoff_ = cutoff;
      // tan() grows without limit as the cutoff nears half the sample rate, so the cutoff stops at
      // 0.45 of the rate; the floor is 20 Hz.
      g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, 20.0f, kRate * 0.45f) / kRate);
    }
    // The floor on q avoids a division by zero and keeps the damping k at or below about 3.3.
    const float k = 1.0f / std::max(q, 0.3f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + g * a1 * v3;
    const float v2 = ic2 + g * v1;
    // Both memories are updated only now, because v1 and v2 above need their old values.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
};

// Attack then exponential decay: the shape of every hit, pluck and bell.
float hit(float t, float attack, float decay) {
  // Zero before the start lets callers delay a hit by shifting time: hit(t - 0.05f, ...) stays
  // silent for the first 50 ms.
  if (t < 0.0f) return 0.0f;
  // With an attack of 0 this line is not reached, so nothing is divided by zero.
  if (t < attack) return t / attack;
  // Continues from 1 at the end of the attack and falls to 1/e after each decay. With attack 0.002
  // and decay 0.035, the value at t = 0.037 is about 0.37.
  return std::exp(-(t - attack) / decay);
}

// Rises over a, holds, falls over r before length.
float swell(float t, float a, float r, float length) {
  if (t < 0.0f || t > length) return 0.0f;
  // The lowest of the three lines wins. For a = 0.4, r = 0.6, length = 1.4 it is 0.5 at t = 0.2, 1
  // from 0.4 to 0.8, and 0.5 again at 1.1. If a + r exceeds length it never reaches 1.
  return std::min({1.0f, t / a, (length - t) / r});
}

// Phase counts cycles, not radians, and whole cycles are dropped, so makers can keep adding freq /
// kRate. Climbs from -1 towards 1, then jumps back.
float saw(float phase) {
  return 2.0f * (phase - std::floor(phase)) - 1.0f;
}
// Phase in cycles as for saw: -1 at 0, 0 at a quarter, 1 at a half, then back down.
float tri(float phase) {
  const float p = phase - std::floor(phase);
  return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

// Scales up as well as down, so the gains inside a maker set only the balance between its layers;
// peak alone sets the final level. A measured peak of 2 with a target of 0.6 multiplies each
// sample by 0.3.
void normalize(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float x : s) m = std::max(m, std::abs(x));
  // An all-zero buffer is left as it is, since there is no peak to divide by.
  if (m > 0.0f)
    for (float& x : s) x *= peak / m;
}

// Fades both ends so no sound starts or stops with a click.
void fadeEdges(std::vector<float>& s, float seconds = 0.004f) {
  // At most half the clip, so the two fades never overlap. A clip too short to fade gives n = 0
  // and skips the loop, and with it the division by n.
  const size_t n = std::min(s.size() / 2, size_t(seconds * kRate));
  for (size_t k = 0; k < n; ++k) {
    const float g = float(k) / float(n);
    s[k] *= g;
    s[s.size() - 1 - k] *= g;
  }
}

// The last step for one-shots. Fading comes after scaling, so it can only lower samples and the
// peak still holds as an upper limit. The buffer is moved out, so the maker must not use it
// afterwards.
std::shared_ptr<AudioClip> finish(std::string_view name, Buffer&& b, float peak = 0.8f) {
  normalize(b.s, peak);
  fadeEdges(b.s);
  return AudioClip::fromSamples(std::string(name), kRate, std::move(b.s));
}

// A resonant knock on wood: a noise tick ringing two body modes.
void woodHit(Buffer& b, float start, float pitch, float gain, uint32_t seed) {
  // Adds to what the buffer already holds. Makers that assign samples in their own loop must call
  // this after that loop, or the knock is overwritten.
  Noise n(seed);
  Svf lo, hi;
  // Lasts a quarter of a second at most; a knock placed near the end is cut off by the buffer's
  // size.
  const size_t from = b.at(start), count = size_t(0.25f * kRate);
  for (size_t k = 0; k < count && from + k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // The noise is gone within a few milliseconds; what is heard after that is the two filters
    // ringing on almost no input.
    const float exc = n.next() * hit(t, 0.001f, 0.004f);
    // For a pitch of 190 the modes ring at 190 and 437 Hz. The high q gives the long ring, and the
    // filters must keep running after the tick for it to sound.
    const float body = lo.run(exc, pitch, 12.0f).band + 0.6f * hi.run(exc, pitch * 2.3f, 9.0f).band;
    const float thump = std::sin(kTwoPi * pitch * 0.8f * t) * hit(t, 0.002f, 0.035f) * 0.3f;
    b.s[from + k] += gain * (body * 4.0f + thump);
  }
}

// A struck bell or music-box tine: a few inharmonic partials with fast decay.
// Each partial is a rotating phasor that shrinks a little every sample, so a
// long melody costs multiplies, not sin() and exp() per sample.
void bell(std::vector<float>& s, size_t from, float freq, float gain, float decay, bool wrap) {
  // Pairs of frequency ratio and loudness. The ratio also divides the decay, so the higher
  // partials fade sooner: with decay 0.35 the second lasts 0.35 / 2.76, about 0.13 s.
  static constexpr std::array<std::pair<float, float>, 3> partials{
      {{1.0f, 1.0f}, {2.76f, 0.25f}, {5.4f, 0.08f}}};
  const size_t attack = size_t(0.002f * kRate);
  for (auto [ratio, amp] : partials) {
    const double w = 2.0 * std::numbers::pi * freq * ratio / kRate;
    if (w >= std::numbers::pi) continue;  // above what the rate can carry
    // The factor per sample that brings the partial to 1/e after decay / ratio seconds. It is
    // folded into c and sn, so a single rotation both turns and shrinks the phasor.
    const double shrink = std::exp(-1.0 / (double(decay / ratio) * kRate));
    const double c = std::cos(w) * shrink, sn = std::sin(w) * shrink;
    // Starting at (1, 0) makes im a sine that begins at zero. Doubles keep rounding errors small
    // over the many repeated multiplies.
    double re = 1.0, im = 0.0;
    // After seven time constants the partial is at e^-7, about 0.001 of its level, and can stop
    // unheard.
    const size_t count = size_t(double(decay / ratio) * 7.0 * kRate);
    for (size_t k = 0; k < count; ++k) {
      size_t i = from + k;
      if (i >= s.size()) {
        if (!wrap) break;
        // For loops, the tail that runs past the end is added to the start, where it sounds on the
        // next pass.
        i %= s.size();
      }
      const float rise = k < attack ? float(k) / float(attack) : 1.0f;
      s[i] += gain * amp * rise * float(im);
      // The old re is needed for im on the next line, so the new value waits in r.
      const double r = re * c - im * sn;
      im = re * sn + im * c;
      re = r;
    }
  }
}

// MIDI note to hertz: 69 is 440, and each 12 steps double or halve it, so 57 is 220 and 81 is 880.
float note(int midi) {
  return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::shared_ptr<AudioClip> stepSnow(std::string_view name, uint32_t seed) {
  // Snow crunch: grains of band-passed noise, dense at the heel, thinning out.
  Noise n(seed * 7919u);
  Buffer b(0.26f);
  Svf f, body;
  // Drawn once per clip, between 1200 and 2200 Hz, so the variants differ in tone as well as in
  // grain pattern.
  const float centre = 1700.0f + 500.0f * n.uniform(-1.0f, 1.0f);
  float grain = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // The chance of a new grain at each sample peaks at 0.12 when t = 0.015 and then dies away
    // with the envelope. The chance is per sample, so the density depends on kRate.
    if (n.uniform(0.0f, 1.0f) < 0.012f * hit(t, 0.015f, 0.07f) * 10.0f) grain = n.uniform(0.4f, 1.0f);
    // Halves the grain in about 86 samples, giving a short crackle rather than steady hiss.
    grain *= 0.992f;
    const float x = n.next();
    const float crunch = f.run(x, centre, 1.2f).band * grain;
    const float thud = body.run(x, 260.0f, 0.8f).low * hit(t, 0.01f, 0.05f);
    b.s[k] = crunch * 1.6f + thud * 0.8f;
  }
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> stepWood(std::string_view name, uint32_t seed) {
  // A boot on floorboards: a dull knock with a short creak after it.
  Noise n(seed * 6151u);
  Buffer b(0.3f);
  Svf knockF, creak;
  const float pitch = 150.0f + 30.0f * n.uniform(-1.0f, 1.0f);
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    const float x = n.next();
    const float thump = knockF.run(x, pitch, 3.0f).band * hit(t, 0.004f, 0.06f);
    // The creak comes 50 ms after the knock because hit is 0 for negative times; its filter runs
    // from the start regardless.
    const float squeak = creak.run(x, 900.0f + 300.0f * t, 6.0f).band * hit(t - 0.05f, 0.02f, 0.12f) * 0.25f;
    b.s[k] = thump * 2.2f + squeak;
  }
  return finish(name, std::move(b), 0.55f);
}

std::shared_ptr<AudioClip> scream(std::string_view name) {
  // The screamer: a loud roar with a shriek on top, rising then cut off hard.
  Buffer b(1.0f);
  Noise n(97);
  Svf throat, shriekF;
  float p1 = 0.0f, p2 = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Frequency is summed into a phase instead of multiplied by t, so the jitter and the slide
    // from 90 to 150 Hz bend the pitch without jumps in the wave.
    p1 += (90.0f + 60.0f * t + 8.0f * n.uniform(-1.0f, 1.0f)) / kRate;
    p2 += (900.0f + 700.0f * t) / kRate;
    const float roar = throat.run(saw(p1) + 0.5f * n.next(), 900.0f, 1.5f).low;
    const float shriek = shriekF.run(saw(p2) + 0.3f * n.next(), 2400.0f, 2.5f).band * 0.8f;
    // Full after 30 ms, then down to zero over the last 0.15 s.
    const float env =
        std::min(1.0f, t / 0.03f) * (t > 0.85f ? std::max(0.0f, 1.0f - (t - 0.85f) / 0.15f) : 1.0f);
    // tanh squashes the driven mix into -1 to 1, which adds the harshness. The envelope is applied
    // afterwards, so the distortion stays as strong during the fades.
    b.s[k] = std::tanh((roar + shriek) * 2.5f) * env;
  }
  return finish(name, std::move(b), 0.95f);
}

// The knocks start 0.2 s apart but each lasts 0.25 s, so their tails overlap and add. Small
// differences in pitch, gain and seed keep them from sounding like copies.
std::shared_ptr<AudioClip> knock(std::string_view name) {
  Buffer b(0.9f);
  woodHit(b, 0.0f, 190.0f, 1.0f, 11);
  woodHit(b, 0.2f, 185.0f, 0.9f, 12);
  woodHit(b, 0.4f, 195.0f, 1.0f, 13);
  return finish(name, std::move(b));
}

std::shared_ptr<AudioClip> door(std::string_view name) {
  // A creaking hinge: a saw buzz whose pitch stutters, through a nasal band.
  Buffer b(1.3f);
  Noise n(21);
  Svf f;
  float phase = 0.0f, wobble = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Held for 220 samples at a time, so pitch and loudness move in steps, which is the stutter.
    if (k % 220 == 0) wobble = n.uniform(-1.0f, 1.0f);
    const float freq = 70.0f + 50.0f * std::sin(t * 2.1f) + 18.0f * wobble;
    phase += freq / kRate;
    const float stick = 0.6f + 0.4f * std::sin(kTwoPi * 9.0f * t + 3.0f * wobble);
    b.s[k] = f.run(saw(phase), 900.0f + 300.0f * std::sin(t * 3.0f), 4.0f).band * stick *
             swell(t, 0.08f, 0.25f, 1.1f);
  }
  // Falls just after the creak's envelope has ended at 1.1 s, and after the loop, which assigns
  // rather than adds.
  woodHit(b, 1.12f, 120.0f, 0.5f, 22);
  return finish(name, std::move(b), 0.55f);
}

std::shared_ptr<AudioClip> key(std::string_view name) {
  Buffer b(0.4f);
  bell(b.s, b.at(0.0f), 2600.0f, 0.6f, 0.02f, false);
  bell(b.s, b.at(0.13f), 3400.0f, 0.8f, 0.025f, false);
  woodHit(b, 0.14f, 900.0f, 0.3f, 31);
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> growl(std::string_view name) {
  // Throat rattle: a low saw with jittered pitch, chopped at ~14 Hz, plus breath.
  Buffer b(1.4f);
  Noise n(41);
  Svf throat, breath;
  float phase = 0.0f, jitter = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    if (k % 90 == 0) jitter = n.uniform(-1.0f, 1.0f);
    const float freq = 58.0f + 10.0f * std::sin(t * 4.0f) + 6.0f * jitter;
    phase += freq / kRate;
    // Swings between 0.1 and 1, so the voice is never fully cut between pulses.
    const float rattle = 0.55f + 0.45f * std::sin(kTwoPi * 14.0f * t + jitter);
    const float voice =
        throat.run(saw(phase) + 0.3f * n.next(), 520.0f + 200.0f * swell(t, 0.4f, 0.6f, 1.4f), 2.0f).low;
    const float air = breath.run(n.next(), 1400.0f, 0.7f).band * 0.25f;
    b.s[k] = (voice * rattle + air) * swell(t, 0.15f, 0.5f, 1.4f);
  }
  return finish(name, std::move(b), 0.85f);
}

std::shared_ptr<AudioClip> pain(std::string_view name) {
  // A yelp falling in pitch, with a wobble.
  Buffer b(0.5f);
  Svf formant;
  float phase = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Drops from 780 Hz at the start to about 347 at 0.5 s, with a wobble of 25 Hz either way.
    const float freq = 620.0f * std::exp(-t * 2.4f) + 160.0f + 25.0f * std::sin(kTwoPi * 11.0f * t);
    phase += freq / kRate;
    b.s[k] = formant.run(saw(phase), 1100.0f, 1.5f).low * swell(t, 0.015f, 0.2f, 0.5f);
  }
  return finish(name, std::move(b), 0.55f);
}

std::shared_ptr<AudioClip> munch(std::string_view name) {
  // Chomps: wet low bursts with crunchy grains on top.
  Buffer b(1.0f);
  Noise n(51);
  Svf wet, crunch;
  for (int chomp = 0; chomp < 4; ++chomp) {
    // The random delay is at most 0.03 s, so starts are at least 0.2 s apart and the 0.18 s chomps
    // cannot overlap. The last ends by 0.95 s, inside the buffer.
    const float start = 0.05f + 0.23f * chomp + n.uniform(0.0f, 0.03f);
    for (size_t k = b.at(start), end = std::min(b.s.size(), b.at(start + 0.18f)); k < end; ++k) {
      const float t = float(k) / kRate - start;
      const float x = n.next();
      // About a quarter of the samples pass at full strength and the rest at a fifth, which
      // roughens the noise into grit.
      const float grains = n.uniform(0.0f, 1.0f) < 0.25f ? 1.0f : 0.2f;
      b.s[k] += wet.run(x, 450.0f, 1.5f).low * hit(t, 0.01f, 0.05f) * 1.5f +
                crunch.run(x, 2600.0f, 1.0f).band * grains * hit(t, 0.005f, 0.03f);
    }
  }
  return finish(name, std::move(b), 0.75f);
}

std::shared_ptr<AudioClip> gulp(std::string_view name) {
  Buffer b(0.45f);
  for (float start : {0.0f, 0.2f}) {
    float phase = 0.0f;
    for (size_t k = b.at(start), end = std::min(b.s.size(), b.at(start + 0.16f)); k < end; ++k) {
      const float t = float(k) / kRate - start;
      // Each gulp starts afresh at 430 Hz and sinks towards 110.
      phase += (320.0f * std::exp(-t * 9.0f) + 110.0f) / kRate;
      b.s[k] += std::sin(kTwoPi * phase) * hit(t, 0.008f, 0.05f);
    }
  }
  return finish(name, std::move(b), 0.7f);
}

std::shared_ptr<AudioClip> wail(std::string_view name) {
  // A ghost: two slightly detuned voices sliding up and down, with a breathy hiss.
  Buffer b(2.4f);
  Noise n(61);
  Svf air;
  float p1 = 0.0f, p2 = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    const float glide =
        380.0f + 160.0f * std::sin(std::numbers::pi_v<float> * t / 2.4f) + 40.0f * std::sin(t * 2.7f);
    const float vibrato = 1.0f + 0.012f * std::sin(kTwoPi * 5.5f * t);
    p1 += glide * vibrato / kRate;
    // The slight detune makes the voices drift in and out of step: at 500 Hz they beat 3.5 times a
    // second.
    p2 += glide * 1.007f * vibrato / kRate;
    const float voice =
        std::sin(kTwoPi * p1) + 0.6f * std::sin(kTwoPi * p2) + 0.15f * std::sin(kTwoPi * 2.0f * p1);
    const float hiss = air.run(n.next(), 3000.0f, 0.8f).band * 0.35f;
    b.s[k] = (voice + hiss) * swell(t, 0.5f, 0.8f, 2.4f);
  }
  return finish(name, std::move(b), 0.6f);
}

// Loops: the tail is cross-faded into the head, so the seam cannot be heard.
std::shared_ptr<AudioClip> finishLoop(std::string_view name, Buffer&& b, float overlap, float peak) {
  // At most half the buffer, so head and tail stay separate. The clip comes out shorter by the
  // overlap: 4.3 s with 0.3 s of overlap gives 4 s.
  const size_t o = std::min(b.s.size() / 2, size_t(overlap * kRate));
  std::vector<float> out(b.s.begin(), b.s.end() - long(o));
  for (size_t k = 0; k < o; ++k) {
    const float g = float(k) / float(o);
    // At k = 0 this is purely the tail sample that followed the last one kept, so playback runs on
    // smoothly from the end into the start. The weights then shift to the head. Fading the edges
    // as finish does would put a dip at each repeat.
    out[k] = out[k] * g + b.s[b.s.size() - o + k] * (1.0f - g);
  }
  normalize(out, peak);
  return AudioClip::fromSamples(std::string(name), kRate, std::move(out));
}

std::shared_ptr<AudioClip> crackle(std::string_view name) {
  // Fire in a stove: a soft roar with pops and snaps scattered over it.
  Buffer b(4.3f);
  Noise n(71);
  Svf roar, pop;
  float snap = 0.0f, snapPitch = 2000.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float x = n.next();
    // A new pop replaces the one still fading instead of adding to it, so snap stays at or below
    // 1.
    if (n.uniform(0.0f, 1.0f) < 0.0009f) {
      snap = n.uniform(0.3f, 1.0f);
      snapPitch = n.uniform(1200.0f, 4500.0f);
    }
    // Halves a pop in about 46 samples.
    snap *= 0.985f;
    b.s[k] = roar.run(x, 180.0f, 0.7f).low * 2.0f + pop.run(x, snapPitch, 2.0f).band * snap * 1.2f;
  }
  return finishLoop(name, std::move(b), 0.3f, 0.6f);
}

std::shared_ptr<AudioClip> wind(std::string_view name) {
  // Night wind over the valley: low rushing noise that swells and falls in gusts, with a thin whistle.
  Buffer b(9.0f);
  Noise n(83);
  Svf rush, whistle;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // The parts sum to between 0.1 and 1, so the wind never stops or turns negative. The same
    // value drives both loudness and cutoffs, so stronger gusts are also brighter.
    const float gust =
        0.55f + 0.3f * std::sin(kTwoPi * t / 9.0f) + 0.15f * std::sin(kTwoPi * t / 2.25f + 1.0f);
    const float x = n.next();
    const float low = rush.run(x, 300.0f + 250.0f * gust, 0.6f).low;
    const float high = whistle.run(x, 1100.0f + 500.0f * gust, 9.0f).band * 0.12f * gust;
    b.s[k] = (low * 1.5f + high) * gust;
  }
  return finishLoop(name, std::move(b), 1.5f, 0.5f);
}

std::shared_ptr<AudioClip> pour(std::string_view name) {
  // Water into a vessel: bubbly band noise whose pitch rises as it fills.
  Buffer b(1.8f);
  Noise n(81);
  Svf f, g;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // The centre climbs from 500 to 1200 Hz over the clip's 1.8 s.
    const float centre = 500.0f + 700.0f * t / 1.8f;
    const float bubbles = 0.6f + 0.4f * std::sin(kTwoPi * (18.0f + 6.0f * std::sin(t * 5.0f)) * t);
    const float x = n.next();
    b.s[k] = (f.run(x, centre, 3.0f).band * bubbles + g.run(x, 4000.0f, 0.7f).band * 0.15f) *
             swell(t, 0.08f, 0.3f, 1.8f);
  }
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> chop(std::string_view name) {
  Buffer b(0.5f);
  Noise n(91);
  Svf crack;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    b.s[k] = std::sin(kTwoPi * 95.0f * t) * hit(t, 0.002f, 0.07f) +
             crack.run(n.next(), 1300.0f, 1.5f).band * hit(t, 0.001f, 0.03f) * 2.0f;
  }
  // Must follow the loop, which assigns the samples; the knock is laid over the crack from the
  // first sample.
  woodHit(b, 0.0f, 240.0f, 0.6f, 92);
  return finish(name, std::move(b), 0.85f);
}

std::shared_ptr<AudioClip> baked(std::string_view name) {
  // The pies are done: a kitchen timer's two bells, high then low.
  Buffer b(1.4f);
  bell(b.s, 0, note(79), 0.9f, 0.35f, false);            // G5
  // This bell is still near a tenth of its level when the buffer ends (1.08 s at decay 0.45), so
  // the fade in finish is what keeps the cut from clicking.
  bell(b.s, b.at(0.32f), note(74), 1.0f, 0.45f, false);  // D5
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> splash(std::string_view name) {
  // A bucket into the well and the kettle filled: a creak of the winch, then a splash.
  Buffer b(1.2f);
  Noise n(101);
  Svf creak, water;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    const float wobble = 1.0f + 0.3f * std::sin(kTwoPi * 9.0f * t);
    const float c =
        creak.run(saw(340.0f * wobble * t), 900.0f, 4.0f).band * swell(t, 0.05f, 0.1f, 0.35f) * 0.5f;
    // Shifting t by 0.4 s holds the splash back until the creak has ended at 0.35 s. The cutoff
    // leaps from 700 to 1600 Hz with the impact and settles back.
    const float w = water.run(n.next(), 700.0f + 900.0f * hit(t - 0.4f, 0.005f, 0.15f), 1.2f).band *
                    hit(t - 0.4f, 0.01f, 0.25f) * 2.0f;
    b.s[k] = c + w;
  }
  return finish(name, std::move(b), 0.7f);
}

std::shared_ptr<AudioClip> boil(std::string_view name) {
  // The kettle has boiled: rolling bubbles under a whistle that rises and holds.
  Buffer b(1.6f);
  Noise n(111);
  Svf bubbles, whistle;
  float phase = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Climbs from 1500 to 2000 Hz in half a second, then holds.
    phase += (1500.0f + 500.0f * std::min(1.0f, t / 0.5f)) / kRate;
    const float breath = whistle.run(n.next(), 2200.0f, 6.0f).band * 0.3f;
    b.s[k] = (std::sin(kTwoPi * phase) * 0.35f + breath) * swell(t, 0.3f, 0.3f, 1.6f) +
             bubbles.run(n.next(), 260.0f, 2.5f).band * 0.8f * swell(t, 0.05f, 0.2f, 1.6f);
  }
  return finish(name, std::move(b), 0.55f);
}

std::shared_ptr<AudioClip> coin(std::string_view name) {
  Buffer b(0.8f);
  bell(b.s, 0, note(83), 0.7f, 0.12f, false);            // B5
  bell(b.s, b.at(0.08f), note(88), 1.0f, 0.18f, false);  // E6
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> buy(std::string_view name) {
  Buffer b(1.0f);
  const int notes[] = {84, 88, 91, 96};  // C E G C, rising
  // Notes start 0.07 s apart, each a little louder than the last, and ring over one another.
  for (int k = 0; k < 4; ++k) bell(b.s, b.at(0.07f * k), note(notes[k]), 0.6f + 0.1f * k, 0.15f, false);
  return finish(name, std::move(b), 0.6f);
}

std::shared_ptr<AudioClip> denied(std::string_view name) {
  Buffer b(0.45f);
  Svf f;
  for (auto [start, freq] : {std::pair{0.0f, 150.0f}, std::pair{0.2f, 112.0f}}) {
    float phase = 0.0f;
    for (size_t k = b.at(start), end = std::min(b.s.size(), b.at(start + 0.16f)); k < end; ++k) {
      // A square wave made from the phase, softened by the low-pass. The second buzz, at 112 Hz,
      // is about a fourth below the first.
      const float t = float(k) / kRate - start;
      phase += freq / kRate;
      b.s[k] += f.run(phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f, 900.0f, 0.7f).low *
                swell(t, 0.01f, 0.04f, 0.16f);
    }
  }
  return finish(name, std::move(b), 0.35f);
}

std::shared_ptr<AudioClip> click(std::string_view name) {
  Buffer b(0.05f);
  Noise n(101);
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    b.s[k] =
        std::sin(kTwoPi * 1800.0f * t) * hit(t, 0.0005f, 0.008f) + n.next() * hit(t, 0.0002f, 0.002f) * 0.3f;
  }
  return finish(name, std::move(b), 0.45f);
}

std::shared_ptr<AudioClip> pickup(std::string_view name) {
  Buffer b(0.3f);
  float phase = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Slides from 520 to 1420 Hz in 0.12 s and stays there; the bell added after the loop begins
    // just before the top.
    phase += (520.0f + 900.0f * std::min(t / 0.12f, 1.0f)) / kRate;
    b.s[k] = tri(phase) * hit(t, 0.005f, 0.07f);
  }
  bell(b.s, b.at(0.1f), note(96), 0.4f, 0.05f, false);
  return finish(name, std::move(b), 0.55f);
}

std::shared_ptr<AudioClip> fart(std::string_view name) {
  // Comedy first: a flapping low buzz that sags in pitch.
  Buffer b(0.75f);
  Noise n(111);
  Svf f;
  float phase = 0.0f, flutter = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    if (k % 160 == 0) flutter = n.uniform(-1.0f, 1.0f);
    // Sags from 95 to about 69 Hz over the clip; the flutter adds at most 20 either way, so the
    // frequency stays positive.
    phase += (95.0f - 35.0f * t + 20.0f * flutter) / kRate;
    const float flap = 0.5f + 0.5f * std::sin(kTwoPi * 26.0f * t);
    b.s[k] = f.run(saw(phase) + 0.2f * n.next(), 700.0f, 1.2f).low * flap * swell(t, 0.02f, 0.25f, 0.75f);
  }
  return finish(name, std::move(b), 0.8f);
}

std::shared_ptr<AudioClip> splat(std::string_view name) {
  Buffer b(0.4f);
  Noise n(121);
  Svf f;
  float phase = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // The thud falls quickly from 230 Hz towards 50 while the noise filter below closes from 2300
    // towards 800.
    phase += (180.0f * std::exp(-t * 12.0f) + 50.0f) / kRate;
    b.s[k] =
        std::sin(kTwoPi * phase) * hit(t, 0.003f, 0.06f) +
        f.run(n.next(), 800.0f + 1500.0f * std::exp(-t * 20.0f), 0.9f).low * hit(t, 0.002f, 0.08f) * 1.5f;
  }
  return finish(name, std::move(b), 0.8f);
}

std::shared_ptr<AudioClip> alarm(std::string_view name) {
  Buffer b(0.9f);
  Svf f;
  float phase = 0.0f;
  for (size_t k = 0; k < b.s.size(); ++k) {
    const float t = float(k) / kRate;
    // Counts blocks of 0.15 s: even ones sound at 880 Hz, odd ones at 660, six in all.
    const int beat = int(t / 0.15f);
    phase += (beat % 2 ? 660.0f : 880.0f) / kRate;
    // Open for the first 0.12 s of each block, leaving a 0.03 s gap between beeps.
    const float gate = std::fmod(t, 0.15f) < 0.12f ? 1.0f : 0.0f;
    b.s[k] = f.run(tri(phase), 2500.0f, 0.7f).low * gate * swell(t, 0.01f, 0.05f, 0.9f);
  }
  return finish(name, std::move(b), 0.4f);
}

std::shared_ptr<AudioClip> musicWinter(std::string_view name) {
  // A quiet music box over a soft pad: Am F C G twice, 90 beats a minute, with
  // every tail wrapped round the end so the loop is seamless.
  constexpr float kBeat = 60.0f / 90.0f;
  constexpr int kBars = 8;
  // 32 beats of two thirds of a second, about 21.3 s. All the layers below must fit this length or
  // wrap round it.
  Buffer b(kBars * 4 * kBeat);
  std::vector<float>& s = b.s;
  const size_t total = s.size();

  static constexpr std::array<std::array<int, 3>, 4> chords{
      {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
  // The pad: two detuned triangles per chord tone, with slow attack and release.
  const float barLength = 4 * kBeat;
  for (int bar = 0; bar < kBars; ++bar) {
    const auto& chord = chords[bar % 4];
    const float start = bar * barLength;
    // Each chord runs one second past its bar, so it fades under the next; the last bar's extra
    // second wraps to the start of the loop.
    const size_t len = size_t((barLength + 1.0f) * kRate);
    for (int tone : chord) {
      const float f = note(tone);
      // A new filter per tone, because each tone is a separate signal starting from silence.
      Svf lp;
      for (size_t k = 0; k < len; ++k) {
        const float t = float(k) / kRate;
        // The release starts 0.2 s before the bar ends and reaches zero one second after it,
        // crossing with the next chord's 0.8 s attack.
        const float env = std::min({1.0f, t / 0.8f, std::max(0.0f, (barLength + 1.0f - t) / 1.2f)});
        // The second triangle is slightly sharp and starts at another point of its cycle, so the
        // pair shimmers slowly instead of merely doubling.
        const float v = tri(f * t) + tri(f * 1.004f * t + 0.3f);
        s[(b.at(start) + k) % total] += lp.run(v, 900.0f, 0.7f).low * env * 0.05f;
      }
    }
    // Bass on the first and third beat.
    for (int beat : {0, 2}) bell(s, b.at(start + beat * kBeat), note(chord[0] - 12), 0.18f, 0.5f, true);
  }
  // The melody: one note a half beat from the A minor pentatonic, gently
  // shaped by a fixed pattern (the second half answers the first).
  static constexpr int kMelody[] = {
      76, -1, 72, 74, 76, -1, 79, -1, 77, -1, 76, 72, 74, -1, -1, -1, 72, -1, 74, 76, 79, -1,
      76, -1, 74, -1, 71, 74, 72, -1, -1, -1, 76, -1, 79, 81, 79, -1, 76, -1, 77, -1, 76, 74,
      72, -1, 69, -1, 72, -1, 74, 76, 74, -1, 72, 71, 69, -1, -1, -1, -1, -1, -1, -1,
  };
  // The 64 slots of half a beat span exactly the eight bars; a changed pattern must keep that
  // count to stay in step with the chords.
  for (int k = 0; k < int(std::size(kMelody)); ++k) {
    // -1 is a rest; the note before it goes on ringing.
    if (kMelody[k] < 0) continue;
    bell(s, b.at(k * kBeat * 0.5f), note(kMelody[k]), 0.22f, 0.35f, true);
    // A faint octave, 5 ms late, which brightens the pluck.
    bell(s, b.at(k * kBeat * 0.5f + 0.005f), note(kMelody[k] + 12), 0.05f, 0.2f, true);
  }
  // A sleigh-bell shimmer on the off-beats, very quiet.
  Noise n(131);
  for (int k = 0; k < kBars * 4; ++k) {
    Svf hp;
    const size_t from = b.at((k + 0.5f) * kBeat);
    for (size_t j = 0; j < size_t(0.12f * kRate); ++j) {
      const float t = float(j) / kRate;
      s[(from + j) % total] += hp.run(n.next(), 7000.0f, 2.0f).band * hit(t, 0.003f, 0.03f) * 0.03f;
    }
  }
  // No edge fade here, since it would leave a gap at the seam where the tails wrap round.
  normalize(s, 0.35f);
  return AudioClip::fromSamples(std::string(name), kRate, std::move(s));
}

// The maker is given the name so the clip can carry it. Names may share a recipe: step_snow and
// step_snow_1 give equal samples in two separate clips.
struct Entry {
  std::string_view name;
  std::function<std::shared_ptr<AudioClip>(std::string_view)> make;
};

// Built on the first call and never changed after. The names view string literals, so they stay
// valid for the whole run.
const std::vector<Entry>& table() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e{
        {"step_snow", [](std::string_view n) { return stepSnow(n, 1); }},
        {"step_snow_1", [](std::string_view n) { return stepSnow(n, 1); }},
        {"step_snow_2", [](std::string_view n) { return stepSnow(n, 2); }},
        {"step_snow_3", [](std::string_view n) { return stepSnow(n, 3); }},
        {"step_snow_4", [](std::string_view n) { return stepSnow(n, 4); }},
        {"step_wood_1", [](std::string_view n) { return stepWood(n, 1); }},
        {"step_wood_2", [](std::string_view n) { return stepWood(n, 2); }},
        {"step_wood_3", [](std::string_view n) { return stepWood(n, 3); }},
        {"step_wood_4", [](std::string_view n) { return stepWood(n, 4); }},
        {"wind", wind},
        {"scream", scream},
        {"knock", knock},
        {"door", door},
        {"key", key},
        {"growl", growl},
        {"pain", pain},
        {"munch", munch},
        {"gulp", gulp},
        {"wail", wail},
        {"crackle", crackle},
        {"pour", pour},
        {"chop", chop},
        {"coin", coin},
        {"buy", buy},
        {"denied", denied},
        {"click", click},
        {"pickup", pickup},
        {"fart", fart},
        {"splat", splat},
        {"alarm", alarm},
        {"baked", baked},
        {"splash", splash},
        {"boil", boil},
        {"music_winter", musicWinter},
    };
    return e;
  }();
  return entries;
}

// Kept in a static because names() returns a span over it; a local vector would leave the caller
// with a dangling view. The order is that of the table.
const std::vector<std::string_view>& nameList() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const Entry& e : table()) v.push_back(e.name);
    return v;
  }();
  return names;
}

}  // namespace

std::shared_ptr<AudioClip> Sounds::get(std::string_view name) {
  // Made once, on first use, then shared: the music alone takes a noticeable moment.
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  // std::less<> lets the map compare a string_view directly, so a hit builds no temporary string.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (const Entry& e : table()) {
    if (e.name != name) continue;
    auto clip = e.make(name);
    cache.emplace(std::string(name), clip);
    return clip;
  }
  logWarning("Sounds: no sound named \"" + std::string(name) + "\"; playing silence");
  // Unknown names get a real, short silent clip rather than null. Storing it means each wrong name
  // is warned about only once.
  auto quiet = AudioClip::silence(std::string(name), 0.1f);
  cache.emplace(std::string(name), quiet);
  return quiet;
}

// Checks the table, not the cache: it makes no clip, and a name that get answered with silence
// still counts as absent.
bool Sounds::has(std::string_view name) {
  for (const Entry& e : table())
    if (e.name == name) return true;
  return false;
}

std::span<const std::string_view> Sounds::names() {
  return nameList();
}

}  // namespace yolka
