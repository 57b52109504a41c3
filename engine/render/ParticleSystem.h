#pragma once
// Particle systems: emitted from a shape, moved by speed, gravity and a
// velocity, drawn as camera-facing quads by the ParticleSystemRenderer on the
// same object. Simulated by Graphics once a frame in scaled time, before the
// cameras render. Child systems are the particle systems on child objects.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace yolka {

// A constant, or a uniform random value between two constants.
struct MinMaxCurve {
  enum class Mode : int { Constant = 0, TwoConstants = 3 };
  Mode mode = Mode::Constant;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
  MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
  float constant() const { return constantMax; }
  // t in [0, 1] picks between the constants.
  float evaluate(float t) const {
    return mode == Mode::Constant ? constantMax : constantMin + (constantMax - constantMin) * t;
  }
};

enum class ParticleSystemSimulationSpace : int { Local = 0, World = 1 };
enum class ParticleSystemCullingMode : int {
  Automatic = 0,
  PauseAndCatchup = 1,
  Pause = 2,
  AlwaysSimulate = 3
};
enum class ParticleSystemShapeType : int { Sphere = 0, Cone = 4, Box = 5 };
enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

// One live particle. Positions are in world space for world-space systems,
// otherwise in the system's local space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float remainingLifetime = 0.0f;
  float startLifetime = 1.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  uint32_t randomSeed = 0;
};

class ParticleSystemRenderer;

class ParticleSystem : public Component {
  YOLKA_COMPONENT(ParticleSystem)
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;
    bool playOnAwake = true;
    MinMaxCurve startDelay{0.0f};
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    ParticleSystemCullingMode cullingMode = ParticleSystemCullingMode::Automatic;
    int maxParticles = 1000;
  } main;
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};  // the box size for Box
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
  } shape;
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};
  } emission;
  struct CollisionModule {
    bool enabled = false;
  } collision;
  // A constant velocity added to every particle (wind, a slow fall).
  struct VelocityOverLifetimeModule {
    bool enabled = false;
    glm::vec3 velocity{0.0f};
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::World;
  } velocityOverLifetime;
  // A gentle sideways sway per particle (snowflakes).
  struct NoiseModule {
    bool enabled = false;
    float strength = 0.5f;
    float frequency = 0.5f;
  } noise;
  uint32_t randomSeed = 1;

  void play(bool withChildren = true);
  void stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void pause(bool withChildren = true);
  void playAll() { play(true); }
  void stopAll() { stop(true); }
  void clear(bool withChildren = true);
  // Fast-forwards t seconds (from the start when restart), in fixed steps when
  // fixedTimeStep; leaves the system paused, as a preview would.
  void simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Copies the live particles into out; returns how many were written.
  int getParticles(std::span<Particle> out) const;
  // Replaces the live particles with the first size entries of in
  // (at most maxParticles; a particle with no lifetime left is removed at the next update).
  void setParticles(std::span<const Particle> in, int size);
  void setParticles(std::span<const Particle> in) { setParticles(in, static_cast<int>(in.size())); }
  const std::vector<Particle>& particles() const { return particles_; }

  // The renderer on the same object (null without one).
  ParticleSystemRenderer* renderer() const;

  // One simulation step of dt seconds (emission, motion, death); children are stepped by Graphics.
  void step(float dt);

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  template <class F>
  void forEachSystem(bool withChildren, F&& f);
  void emitOne();
  float random01();
  void restartClock();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool everPlayed_ = false;
  float time_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  uint64_t rng_ = 0;
};

class ParticleSystemRenderer : public Renderer {
  YOLKA_COMPONENT(ParticleSystemRenderer)
 public:
  ParticleSystemRenderer() { shadowCastingMode = ShadowCastingMode::Off; }
  const Mesh* drawnMesh() const override { return nullptr; }
};

inline ParticleSystemRenderer* ParticleSystem::renderer() const {
  return gameObject().get<ParticleSystemRenderer>();
}

}  // namespace yolka
