/*
 * Simulates particles on the CPU: step() ages and moves the live ones, then advances the clock and
 * emits new ones through emitOne(). The controls set the playing, paused and emitting flags that
 * step() reads, and can pass the same action on to child systems. Prewarming and simulate() run
 * step() repeatedly to move ahead in time. Random values come from one generator per system, so
 * the order and number of draws decide how a run looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace yolka {
namespace {
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
// Steps of the fast-forward: long enough to be cheap, short enough to look alike.
constexpr float kSimulateStep = 1.0f / 30.0f;
}  // namespace

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  gameObject().getAllInChildren<ParticleSystem>(all, true);
  for (ParticleSystem* p : all) f(*p);
}

// A state of 0 means not seeded yet, so randomSeed is read at the first draw and later changes to
// it do not restart the stream. The shift by 40 keeps the top 24 bits, which a float holds
// exactly, so the result is at least 0 and below 1.
float ParticleSystem::random01() {
  // xorshift64*: the system's own stream, so particles never disturb the game's random draws.
  // Mixed with the creation order, so two systems of one seed still differ, the same way on every run.
  if (rng_ == 0)
    rng_ = 0x9E3779B97F4A7C15ull ^ (uint64_t(randomSeed) * 0xD1B54A32D192ED03ull) ^ creationIndex();
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return float((rng_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

void ParticleSystem::restartClock() {
  time_ = 0.0f;
  emitAccumulator_ = 0.0f;
}

// A paused system resumes with its clock and particles as they were, a playing one is left alone,
// and a stopped one starts from time 0.
void ParticleSystem::play(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) {
    if (p.paused_) {
      p.paused_ = false;
      p.playing_ = true;
      p.emitting_ = true;
      return;
    }
    if (p.playing_) return;
    // Prewarming applies just when no particles are left. Otherwise those remaining from an
    // earlier stop would be aged by a whole cycle at once.
    bool fresh = p.particles_.empty();
    p.playing_ = true;
    p.emitting_ = true;
    p.restartClock();
    if (fresh && p.main.prewarm && p.main.loop) {
      // A looping system starts as if it had run for one whole cycle.
      float t = std::max(p.main.duration, p.main.startLifetime.constantMax);
      for (float done = 0.0f; done < t; done += kSimulateStep) p.step(kSimulateStep);
    }
  });
}

// With StopEmitting the live particles stay and step() goes on moving them until they die.
// Clearing paused_ matters for that, since step() returns early while it is set.
void ParticleSystem::stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  forEachSystem(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = false;
    p.paused_ = false;
    p.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    p.restartClock();
  });
}

void ParticleSystem::pause(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::clear(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Refuses negative, infinite and NaN times, as an infinite one would never finish the stepping
// loop.
void ParticleSystem::simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  if (!std::isfinite(t) || t < 0.0f) {
    logWarning(describeObject(this) + ": simulate(" + formatFloat(t) + ") needs a time of 0 or more");
    return;
  }
  forEachSystem(withChildren, [&](ParticleSystem& p) {
    if (restart) {
      p.particles_.clear();
      p.restartClock();
    }
    p.playing_ = true;
    p.emitting_ = true;
    // Must be cleared before stepping, or step() would do nothing for a system that an earlier
    // call left paused. It is set again at the end, so a later play() resumes from the time
    // reached.
    p.paused_ = false;
    if (fixedTimeStep) {
      float done = 0.0f;
      // The tolerance absorbs rounding in the summed steps. A time of 0.1 takes three steps and no
      // remainder, and 0.05 takes one step plus a shorter one of about 0.017.
      while (done + kSimulateStep <= t + 1e-6f) {
        p.step(kSimulateStep);
        done += kSimulateStep;
      }
      if (t - done > 1e-6f) p.step(t - done);
    } else {
      p.step(t);
    }
    p.paused_ = true;
  });
}

int ParticleSystem::getParticles(std::span<Particle> out) const {
  size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::setParticles(std::span<const Particle> in, int size) {
  // The smallest of size, maxParticles and the span's length wins: 1500 requested from a span of
  // 1200 with a maximum of 1000 copies 1000. A negative maximum counts as 0, which also keeps the
  // clamp's bounds in order.
  size_t n = std::min<size_t>(std::clamp(size, 0, std::max(main.maxParticles, 0)), in.size());
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::emitOne() {
  Particle p;
  // The factor is the largest float below 2^32, so the product fits in 32 bits. The seed later
  // picks the particle's sway phase.
  p.randomSeed = static_cast<uint32_t>(random01() * 4294967040.0f);
  glm::vec3 local(0.0f), dir(0.0f, 0.0f, 1.0f);
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Box:
        local = (glm::vec3(random01(), random01(), random01()) - 0.5f) * shape.scale;
        dir = glm::vec3(0.0f, 0.0f, 1.0f);
        break;
      case ParticleSystemShapeType::Sphere: {
        glm::vec3 d;
        // Draws points in a cube until one falls inside the unit ball, which fills the ball
        // evenly. Points almost at the centre are rejected too, because they have no usable
        // direction.
        do d = glm::vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
        while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
        local = d * shape.radius * shape.scale;
        dir = glm::normalize(d);
        break;
      }
      case ParticleSystemShapeType::Cone: {
        // The square root spreads points evenly over the disc, where a plain draw would crowd the
        // centre: a draw of 0.25 lands at half the radius.
        float a = random01() * glm::two_pi<float>(), r = std::sqrt(random01());
        local = glm::vec3(std::cos(a) * r, std::sin(a) * r, 0.0f) * shape.radius;
        // The tilt grows from the axis to the rim, where it reaches the full angle. At 45 degrees,
        // a particle at half the radius leans about 27 degrees. The clamp stops short of 90, where
        // the tangent has no finite value.
        float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
        dir = glm::normalize(glm::vec3(std::cos(a) * r * spread, std::sin(a) * r * spread, 1.0f));
        break;
      }
    }
  }
  local += shape.position;
  p.velocity = dir * main.startSpeed.evaluate(random01());
  p.startLifetime = std::max(main.startLifetime.evaluate(random01()), 1e-3f);
  p.remainingLifetime = p.startLifetime;
  p.startSize = main.startSize.evaluate(random01());
  p.startColor = main.startColor;
  // World-space particles are placed once, at birth, and stay behind when the object moves later.
  // Local ones keep coordinates relative to the object.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.transformPoint(local);
    p.velocity = t.transformDirection(p.velocity);
  } else {
    p.position = local;
  }
  particles_.push_back(p);
}

namespace {
// A particle's sway phase is (seed % 6283) thousandths of a radian: sin and cos of it and of 1.7 times it.
constexpr uint32_t kSwayPhases = 6283;
// Built on the first call and kept. The entries cover about one full turn, 6.283 radians.
const glm::vec4* swayPhases() {
  static const std::vector<glm::vec4> table = [] {
    std::vector<glm::vec4> t(kSwayPhases);
    for (uint32_t k = 0; k < kSwayPhases; ++k) {
      const float phase = float(k) * 0.001f;
      t[k] = {std::sin(phase), std::cos(phase), std::sin(phase * 1.7f), std::cos(phase * 1.7f)};
    }
    return t;
  }();
  return table.data();
}
}  // namespace

void ParticleSystem::step(float dt) {
  // A negative speed counts as 0, so the simulation can stand still but not run backwards.
  dt *= std::max(main.simulationSpeed, 0.0f);
  if (dt <= 0.0f || paused_) return;
  // Age and move; the dead are swapped out (order is not kept).
  glm::vec3 gravity = kGravity * main.gravityModifier;
  glm::vec3 drift = velocityOverLifetime.enabled ? velocityOverLifetime.velocity : glm::vec3(0.0f);
  if (velocityOverLifetime.enabled && velocityOverLifetime.space == ParticleSystemSimulationSpace::Local &&
      main.simulationSpace == ParticleSystemSimulationSpace::World)
    drift = transform().transformDirection(drift);
  const float swayTime = time_ * noise.frequency * glm::two_pi<float>();
  // sin(t + phase) and cos(0.8 t + 1.7 phase) by the angle sums: four sines a frame, and
  // per particle only its phase's sines from a table made once.
  const float sinT = std::sin(swayTime), cosT = std::cos(swayTime);
  const float sinT8 = std::sin(swayTime * 0.8f), cosT8 = std::cos(swayTime * 0.8f);
  const glm::vec4* phases = noise.enabled ? swayPhases() : nullptr;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0.0f) {
      // The last particle takes the freed slot, and i stays put so that it is aged in this step
      // too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    // Drift and sway go into a temporary velocity. Added to p.velocity, they would build up from
    // step to step as gravity does.
    glm::vec3 v = p.velocity + drift;
    if (noise.enabled) {
      const glm::vec4& ph = phases[p.randomSeed % kSwayPhases];
      v.x += (sinT * ph.y + cosT * ph.x) * noise.strength;
      v.z += (cosT8 * ph.w - sinT8 * ph.z) * noise.strength;
    }
    p.position += v * dt;
    ++i;
  }

  // A stopped system gets this far, so its remaining particles still move, but its clock and
  // emission stand still.
  if (!playing_ || paused_) return;
  time_ += dt;
  if (emitting_ && emission.enabled) {
    // Fractions of a particle carry over between steps: a rate of 10 at 60 steps a second adds
    // about 0.17, so one appears roughly every sixth step.
    emitAccumulator_ += std::max(emission.rateOverTime.evaluate(random01()), 0.0f) * dt;
    const size_t cap = static_cast<size_t>(std::max(main.maxParticles, 0));
    // Whole particles due now, as many as fit: a huge frame time emits up to the cap and no
    // more, instead of counting its due particles down one by one.
    const float due = emitAccumulator_ >= 1.0f ? std::floor(emitAccumulator_) : 0.0f;  // NaN: none
    // Particles that find no room are subtracted as well, so a full system does not save them up
    // for a later burst.
    emitAccumulator_ -= due;
    if (!(emitAccumulator_ >= 0.0f && emitAccumulator_ < 1.0f))
      emitAccumulator_ = 0.0f;  // inf or far past float steps
    const size_t room = cap > particles_.size() ? cap - particles_.size() : 0;
    // With a cap of 1000, 990 alive and 25 due, 10 are emitted. Comparing as floats first means a
    // huge or infinite due is never converted to an integer.
    const size_t emit = due >= static_cast<float>(room) ? room : static_cast<size_t>(due);
    for (size_t k = 0; k < emit; ++k) emitOne();
  }
  // A system that does not loop stops emitting at its duration but counts as playing until a step
  // finds its last particle gone.
  if (!main.loop && time_ >= main.duration) {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
  } else if (main.loop && time_ >= main.duration) {
    // Keeps the overshoot, so a time of 5.02 with a duration of 5 continues at 0.02. The lower
    // limit avoids a remainder by zero, which would be NaN.
    time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
  }
}

void ParticleSystem::onEnable() {
  Graphics::of(runtime()).add(*this);
  // Autoplay is considered at the first enable alone, so a system stopped by the game does not
  // restart when its object is enabled again. Children are left to their own onEnable.
  if (!everPlayed_ && main.playOnAwake) play(false);
  everPlayed_ = true;
}
void ParticleSystem::onDisable() {
  Graphics::of(runtime()).remove(*this);
}

void ParticleSystem::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("duration", main.duration);
  v.field("loop", main.loop);
  v.field("prewarm", main.prewarm);
  v.field("playOnAwake", main.playOnAwake);
  v.field("maxParticles", main.maxParticles);
  v.field("gravityModifier", main.gravityModifier);
  v.field("simulationSpace", main.simulationSpace);
  v.field("emissionEnabled", emission.enabled);
  v.field("collisionEnabled", collision.enabled);
  v.readOnly("particleCount", [this] { return Value::integer(particleCount()); });
  v.readOnly("isPlaying", [this] { return Value::boolean(isPlaying()); });
  // Both operations include the child systems, and Stop lets live particles fade out instead of
  // clearing them.
  v.op("Play", this, &ParticleSystem::playAll);
  v.op("Stop", this, &ParticleSystem::stopAll);
}

}  // namespace yolka
