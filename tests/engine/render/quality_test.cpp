// Quality levels: each one changes what a camera draws.

#include <cmath>
#include <string>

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

// The 3D view's size: the level's scale, a player's setting over it, the platform's cap over
// both; the stats line and the device take it every frame, and the screen keeps its size.
TEST_F(QualityTest, TheRenderScaleFollowsTheLevelTheSettingAndTheCap) {
  addCamera("Cam");
  QualitySettings& q = QualitySettings::of(rt);
  struct Case {
    int level;
    float setting, cap;
    int width, height;  // of the 3D view on the 1280x720 screen
  } cases[] = {
      {3, 0.0f, 1.0f, 1280, 720},                              // Ultra draws every pixel
      {2, 0.0f, 1.0f, 960, 540},                               // the default level
      {0, 0.0f, 1.0f, 640, 360},  {0, 1.0f, 1.0f, 1280, 720},  // the player's setting wins over the level
      {3, 0.0f, 0.5f, 640, 360},                               // the cap holds even Ultra
      {2, 1.0f, 0.25f, 320, 180},
  };
  for (const Case& c : cases) {
    q.setQualityLevel(c.level);
    q.setRenderScaleSetting(c.setting);
    q.setRenderScaleCap(c.cap);
    frame();
    const FrameStats& s = graphics->lastFrame();
    EXPECT_EQ(s.renderWidth, c.width) << "level " << c.level << " setting " << c.setting << " cap " << c.cap;
    EXPECT_EQ(s.renderHeight, c.height)
        << "level " << c.level << " setting " << c.setting << " cap " << c.cap;
    EXPECT_EQ(device->renderWidth(), c.width);
    EXPECT_EQ(device->width(), 1280);
    EXPECT_NE(graphics->statsLine().find("; 3D " + std::to_string(c.width) + "x" + std::to_string(c.height)),
              std::string::npos)
        << graphics->statsLine();
  }
  // Values outside 0.25..1 are refused with a log line and change nothing.
  q.setRenderScaleSetting(0.5f);
  q.setRenderScaleCap(1.0f);
  for (float bad : {-1.0f, 0.1f, 1.5f, std::nanf("")}) {
    q.setRenderScaleSetting(bad);
    q.setRenderScaleCap(bad);
  }
  EXPECT_FLOAT_EQ(q.renderScaleSetting(), 0.5f);
  EXPECT_FLOAT_EQ(q.renderScaleCap(), 1.0f);
  EXPECT_FLOAT_EQ(q.renderScale(), 0.5f);
}

}  // namespace
}  // namespace yolka::test
