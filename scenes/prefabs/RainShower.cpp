// Rain with thunder: what a summer scene would have. The winter weather guard
// keeps it off, whatever switches it on.
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

Template rainShower() {
  return {"RainShower", [](GameObject& root) {
            ParticleSystem& ps = root.add<ParticleSystem>();
            // Drops live in world space, so those already falling keep their course if the object
            // moves.
            ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
            ps.main.startSpeed = MinMaxCurve(9.0f);
            ps.main.startLifetime = MinMaxCurve(1.5f);
            ps.main.startSize = MinMaxCurve(0.05f);
            // At 500 drops a second, each living 1.5 s, about 750 are alive at once. The cap of
            // 800 leaves little room: raise it together with the rate or the lifetime, or emission
            // will be held back.
            ps.main.maxParticles = 800;
            ps.shape.shapeType = ParticleSystemShapeType::Box;
            ps.shape.scale = {40.0f, 1.0f, 40.0f};
            ps.emission.rateOverTime = MinMaxCurve(500.0f);
            ps.velocityOverLifetime.enabled = true;
            // This downward velocity alone carries a drop 18 m over its 1.5 s life.
            ps.velocityOverLifetime.velocity = {0.0f, -12.0f, 0.0f};
            auto drop = std::make_shared<Material>("Particles", "Raindrop");
            // The colour's alpha is 0.6, so the drops have to be drawn with the blended things,
            // after the opaque ones.
            drop->renderQueue = RenderQueue::Transparent;
            drop->color = {0.6f, 0.7f, 0.85f, 0.6f};
            root.add<ParticleSystemRenderer>().setSharedMaterial(drop);
            AudioSource& thunder = kit::sound(kit::child(root, "Thunder"), "growl", 0.0f);
            thunder.loop = true;
            thunder.playOnAwake = true;
          }};
}

}  // namespace
YOLKA_PREFAB(RainShower, rainShower);
}  // namespace yolka
