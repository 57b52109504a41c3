// Snow falling round the main camera, prewarmed so it is falling from the first frame.
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/components/SnowAboveCamera.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
// Sets up one looping emitter and its flake material. Flakes leave with no speed of their own, so
// the fall and the sideways drift come from the velocity over lifetime, with noise making them
// waver. At 1.3 m/s down, a flake living 6 to 8 s sinks about 8 to 10 m.
Template snowfall() {
  return {"Snowfall", [](GameObject& snow) {
            ParticleSystem& ps = snow.add<ParticleSystem>();
            // Flakes already in the air keep their place when the emitter moves, instead of being
            // dragged along with it.
            ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
            ps.main.cullingMode = ParticleSystemCullingMode::AlwaysSimulate;
            ps.main.loop = true;
            ps.main.prewarm = true;
            ps.main.playOnAwake = true;
            ps.main.startSpeed = MinMaxCurve(0.0f);
            ps.main.startLifetime = MinMaxCurve(6.0f, 8.0f);
            ps.main.startSize = MinMaxCurve(0.1f, 0.2f);
            // 135 flakes a second living at most 8 s make 1080 alive, so this cap leaves the
            // emission rate uncut.
            ps.main.maxParticles = 1125;
            ps.shape.shapeType = ParticleSystemShapeType::Box;
            ps.shape.scale = {44.0f, 16.0f, 44.0f};
            ps.emission.rateOverTime = MinMaxCurve(135.0f);
            ps.velocityOverLifetime.enabled = true;
            ps.velocityOverLifetime.velocity = {0.3f, -1.3f, 0.15f};
            ps.noise.enabled = true;
            ps.noise.strength = 0.35f;
            ps.noise.frequency = 0.3f;
            auto flake = std::make_shared<Material>("Particles", "Snowflake");
            flake->renderQueue = RenderQueue::Transparent;
            flake->color = {1.0f, 1.0f, 1.0f, 0.9f};
            ParticleSystemRenderer& r = snow.add<ParticleSystemRenderer>();
            r.setSharedMaterial(flake);
            r.shadowCastingMode = ShadowCastingMode::Off;
            r.receiveShadows = false;
            snow.add<SnowAboveCamera>();
          }};
}
}  // namespace
YOLKA_PREFAB(Snowfall, snowfall);
}  // namespace yolka
