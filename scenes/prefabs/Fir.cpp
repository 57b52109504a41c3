// A fir with three snow-capped tiers and a far level; the terrains plant it.
#include "engine/core/Runtime.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
const glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};

// A fir with three snow-capped tiers; its far level is a single cone.
Template fir() {
  auto bark = kit::standard("Bark", {0.28f, 0.18f, 0.11f, 1.0f}, true);
  auto needles = kit::standard("FirNeedles", glm::vec4(1.0f), true);
  const glm::vec4 green{0.12f, 0.28f, 0.18f, 1.0f};
  MeshBuilder near;
  near.submesh(0).cylinder({0, 0, 0}, 0.18f, 1.4f, 6, glm::vec4(1.0f));
  near.submesh(1);
  struct Tier {
    float y, radius, height;
  };
  for (Tier t : {Tier{0.9f, 1.7f, 2.4f}, Tier{2.1f, 1.3f, 2.1f}, Tier{3.2f, 0.9f, 1.9f}}) {
    near.cone({0, t.y, 0}, t.radius, t.height, 8, green, green);
    // Snow lying on the upper branches: the same slope, a hand's width above, green skirt left below.
    near.cone({0, t.y + t.height * 0.35f + 0.06f, 0}, t.radius * 0.65f, t.height * 0.65f, 8, kSnow * 0.92f,
              kSnow);
  }
  auto nearMesh = near.build("Fir");
  MeshBuilder far;
  far.submesh(0).cylinder({0, 0, 0}, 0.2f, 1.0f, 4, glm::vec4(1.0f));
  far.submesh(1).cone({0, 0.8f, 0}, 1.6f, 4.4f, 5, green, glm::mix(green, kSnow, 0.6f));
  auto farMesh = far.build("Fir (far)");
  return Template{"Fir", [=](GameObject& root) {
                    GameObject& n = kit::meshObject(root, "LOD0", nearMesh, {bark, needles});
                    GameObject& f = kit::meshObject(root, "LOD1", farMesh, {bark, needles});
                    LODGroup& g = root.add<LODGroup>();
                    g.size = 5.0f;
                    g.lods.push_back({0.08f, {Ref<Renderer>(n.get<MeshRenderer>())}});
                    g.lods.push_back({0.01f, {Ref<Renderer>(f.get<MeshRenderer>())}});
                  }};
}
}  // namespace
YOLKA_PREFAB(Fir, fir);
}  // namespace yolka
