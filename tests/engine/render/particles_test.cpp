// Particle systems: emission, caps, stop / play, fast-forward, live particle access.

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

struct ParticlesTest : RenderFixture {
  // At 135 a second and at most 8 s of life, no more than about 1080 particles live at once, so
  // the 1125 cap is not reached at the normal rate. Zero start speed keeps them where they were
  // born, which the box checks need.
  ParticleSystem& snowfall(const char* name = "Snow", Transform* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent);
    ParticleSystem& p = o.add<ParticleSystem>();
    p.main.simulationSpace = ParticleSystemSimulationSpace::World;
    p.main.startSpeed = MinMaxCurve(0.0f);
    p.main.startLifetime = MinMaxCurve(6.0f, 8.0f);
    p.main.maxParticles = 1125;
    p.shape.shapeType = ParticleSystemShapeType::Box;
    p.shape.scale = {44, 16, 44};
    p.emission.rateOverTime = MinMaxCurve(135.0f);
    o.add<ParticleSystemRenderer>();
    return p;
  }
};

TEST_F(ParticlesTest, EmitsAtItsRateInsideItsBoxUpToTheCap) {
  addCamera("Cam").transform().setPosition({10, 20, 0});
  ParticleSystem& p = snowfall();
  p.transform().setPosition({10, 20, 30});
  ASSERT_TRUE(p.isPlaying());  // play on awake
  // Sixty frames make one second, hence 135 particles give or take the rounding of a partial one.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(p.particleCount(), 135, 3);
  for (const Particle& q : p.particles()) {
    // Distance from the emitter on each axis; the limits below are half the box scale of 44, 16
    // and 44.
    glm::vec3 d = glm::abs(q.position - glm::vec3(10, 20, 30));
    EXPECT_LE(d.x, 22.0f);
    EXPECT_LE(d.y, 8.0f);
    EXPECT_LE(d.z, 22.0f);
    EXPECT_GE(q.startLifetime, 6.0f);
    EXPECT_LE(q.startLifetime, 8.0f);
  }
  // The new cap lies below the live count. Ten more frames are far too short for lifetimes of 6 s
  // and up to end, so a drop in the count here could only come from the cap removing particles.
  p.main.maxParticles = 100;
  p.emission.rateOverTime = MinMaxCurve(5000.0f);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_LE(p.particleCount(), 135);  // the cap stops emission; nobody is removed for it
  ASSERT_EQ(device->particleBatches().size(), 1u);
}

TEST_F(ParticlesTest, AHugeFrameTimeEmitsUpToTheCapAndReturns) {
  ParticleSystem& p = snowfall();
  // Without a limit, a frame of 1/60 s would become about 1.7e28 s and owe some 2e30 particles.
  // Emitting them one at a time would never end, and the number fits no integer type, so the count
  // has to be bounded before the work starts.
  rt.setTimeScale(1e30f);
  frame();
  frame();
  EXPECT_LE(p.particleCount(), 1125);
  rt.setTimeScale(1.0f);
  for (int i = 0; i < 60; ++i) frame();  // emission goes on at its rate, with no debt left over
  EXPECT_LE(p.particleCount(), 1125);
}

TEST_F(ParticlesTest, StopClearsOrLetsLiveParticlesRunOut) {
  ParticleSystem& parent = snowfall("Parent");
  // Parented to the first system, so that the calls below with true as their first argument reach
  // it too.
  ParticleSystem& child = snowfall("Child", &parent.transform());
  for (int i = 0; i < 30; ++i) frame();
  ASSERT_GT(child.particleCount(), 0);

  parent.stop(true, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(child.isPlaying());
  // Particles are at most half a second old here and live for at least 6 s, so none can expire
  // during the next frame. An unchanged count therefore means that nothing was emitted.
  int before = parent.particleCount();
  frame();
  EXPECT_EQ(parent.particleCount(), before);  // no new ones, the old ones live on

  parent.stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent.particleCount(), 0);
  EXPECT_EQ(child.particleCount(), 0);
  parent.play(true);
  EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticlesTest, SimulateFastForwardsFromARestartAndPauses) {
  ParticleSystem& p = snowfall();
  p.stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  p.simulate(8.0f, true, true, true);
  // 8 s at 135 a second with lifetimes of 6 to 8 s: the oldest are dying out.
  EXPECT_GT(p.particleCount(), 700);
  // With no deaths, 8 s would give 8 × 135 = 1080. Lifetimes spread evenly over 6 to 8 s average 7
  // s, which puts the expected count near 945.
  EXPECT_LT(p.particleCount(), 1080);
  EXPECT_TRUE(p.isPaused());
  int n = p.particleCount();
  frame();
  EXPECT_EQ(p.particleCount(), n);  // paused: nothing moves or dies
  p.play(true);
  EXPECT_TRUE(p.isPlaying());

  LogCapture log;
  // A negative time cannot be simulated; the call must say so in the log.
  p.simulate(-1.0f);
  EXPECT_TRUE(log.contains("simulate"));
}

TEST_F(ParticlesTest, LiveParticlesCanBeReadMovedAndRetired) {
  ParticleSystem& p = snowfall();
  for (int i = 0; i < 30; ++i) frame();
  // As large as the system's cap, so the read below returns every live particle.
  std::vector<Particle> buffer(1125);
  int n = p.getParticles(buffer);
  ASSERT_GT(n, 10);
  // Far outside the 44 wide box, so no emitted particle could have this x by chance.
  buffer[0].position = {1000, 0, 0};
  buffer[1].remainingLifetime = 0.0f;  // removed at the next update
  p.setParticles(buffer, n);
  // The particle with no lifetime left still counts until a frame updates the system.
  EXPECT_EQ(p.particleCount(), n);
  bool moved = false;
  for (const Particle& q : p.particles()) moved |= q.position.x == 1000.0f;
  EXPECT_TRUE(moved);
  // With emission off the next frame adds nothing, so the count falls by exactly the one retired
  // particle.
  p.emission.enabled = false;
  frame();
  EXPECT_EQ(p.particleCount(), n - 1);

  std::vector<Particle> tiny(3);
  EXPECT_EQ(p.getParticles(tiny), 3);  // never more than the buffer holds
}

TEST_F(ParticlesTest, SameSeedGivesTheSameSnow) {
  // Builds a separate runtime for each run, so nothing but the seed can differ between two
  // results. The last particle's position depends on the random draws made before it, which makes
  // it a good witness for the whole sequence.
  auto run = [](uint32_t seed) {
    Runtime own;
    own.emplaceModule<Graphics>(own, std::make_unique<NullDevice>());
    GameObject& o = own.createObject("Snow");
    ParticleSystem& p = o.add<ParticleSystem>();
    // Set before the first step, so that the draws made while stepping come from this seed.
    p.randomSeed = seed;
    for (int i = 0; i < 90; ++i) own.step(1.0f / 60.0f);
    return p.particles().back().position;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

}  // namespace
}  // namespace yolka::test
