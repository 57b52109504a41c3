// Quality levels: each one changes what a camera draws.

#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

struct QualityTest : RenderFixture {};

TEST_F(QualityTest, LowerLevelsDrawLessFarWithCloserFogAndFewerParticles) {
  Camera& cam = addCamera("Cam");
  cam.farClipPlane = 400.0f;
  graphics->settings.fogDensity = 0.01f;
  GameObject& o = rt.createObject("Snow");
  ParticleSystem& p = o.add<ParticleSystem>();
  p.main.startSpeed = MinMaxCurve(0.0f);
  // Far longer than the test runs, so no particle expires and the counts below depend on the
  // quality level alone.
  p.main.startLifetime = MinMaxCurve(100.0f);
  p.main.maxParticles = 200;
  // 100 particles in a frame of 1/60 s, so two frames fill the cap of 200.
  p.emission.rateOverTime = MinMaxCurve(6000.0f);
  o.add<ParticleSystemRenderer>();
  frame();
  frame();
  ASSERT_EQ(p.particleCount(), 200);

  // Expected results from a base of 400 far clip, 0.01 fog and 200 particles. Level 0, for
  // example, halves the distance, multiplies the fog by 1.8 and draws 0.35 of the particles.
  struct Level {
    int level;
    float farClip, fogDensity;
    int particles;
  } levels[] = {
      {0, 200.0f, 0.018f, 70}, {1, 300.0f, 0.013f, 120}, {2, 400.0f, 0.01f, 200}, {3, 400.0f, 0.0085f, 200}};
  for (const Level& l : levels) {
    QualitySettings::of(rt).setQualityLevel(l.level);
    // A level shows in the next drawn frame. Each one scales the base values anew: level 2 gives
    // 400 again after level 1 gave 300.
    frame();
    ASSERT_FALSE(device->cameraViews().empty());
    const CameraView& v = device->cameraViews().back();
    EXPECT_FLOAT_EQ(v.farClip, l.farClip) << "level " << l.level;
    EXPECT_NEAR(v.lighting.fogDensity, l.fogDensity, 1e-6f) << "level " << l.level;
    ASSERT_FALSE(device->particleBatches().empty());
    EXPECT_EQ(device->particleBatches().back().count, l.particles) << "level " << l.level;
    // The projection ends where the draw distance does: a point just beyond it is clipped.
    const glm::vec4 beyond = v.projection * glm::vec4(0.0f, 0.0f, l.farClip * 1.01f, 1.0f);
    EXPECT_GT(beyond.z, beyond.w) << "level " << l.level;
  }
  EXPECT_EQ(QualitySettings::of(rt).particleBudget(0), 0);
  QualitySettings::of(rt).setQualityLevel(0);
  // A share of 0.35 of one particle would round down to none; a system that has any keeps at least
  // one.
  EXPECT_EQ(QualitySettings::of(rt).particleBudget(1), 1);
}

}  // namespace
}  // namespace yolka::test
