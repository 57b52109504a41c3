// A villager dressed for the winter night: the body is a skinned mesh, and the
// coat, scarf and hat are a second skinned mesh, the wardrobe, that
// WinterWardrobeVisibility keeps shown, hidden and layered as the body is
// (hide the body, `set /Villager/Body@SkinnedMeshRenderer.enabled false`, and
// the coat goes with it after that frame's updates).
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/environment/WinterWardrobeVisibility.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

SkinnedMeshRenderer& skinned(GameObject& o, const MeshBuilder& b, const char* name) {
  auto& r = o.add<SkinnedMeshRenderer>();
  r.sharedMesh = b.build(name);
  r.setSharedMaterial(kit::painted());
  return r;
}

Template winterVillager() {
  const glm::vec4 skin{0.93f, 0.78f, 0.66f, 1.0f}, trousers{0.18f, 0.2f, 0.3f, 1.0f};
  const glm::vec4 coat{0.62f, 0.12f, 0.1f, 1.0f}, fur{0.92f, 0.9f, 0.86f, 1.0f};
  const glm::vec4 scarf{0.95f, 0.75f, 0.2f, 1.0f}, felt{0.25f, 0.18f, 0.14f, 1.0f};
  MeshBuilder body;
  body.cylinder({-0.13f, 0.0f, 0.0f}, 0.09f, 0.85f, 8, trousers);
  body.cylinder({0.13f, 0.0f, 0.0f}, 0.09f, 0.85f, 8, trousers);
  body.cylinder({0.0f, 0.85f, 0.0f}, 0.24f, 0.6f, 10, trousers);
  body.box({0.0f, 1.62f, 0.0f}, {0.3f, 0.3f, 0.28f}, skin);
  MeshBuilder wardrobe;
  // A long coat over the body, fur at its hem, felt boots, a scarf and a hat with ear flaps.
  wardrobe.cylinder({0.0f, 0.3f, 0.0f}, 0.29f, 1.15f, 12, coat);
  wardrobe.box({0.0f, 0.95f, 0.0f}, {0.72f, 0.12f, 0.16f}, coat);  // sleeves
  wardrobe.cylinder({0.0f, 0.28f, 0.0f}, 0.39f, 0.1f, 12, fur);
  wardrobe.cylinder({-0.13f, 0.0f, 0.0f}, 0.11f, 0.32f, 8, felt);
  wardrobe.cylinder({0.13f, 0.0f, 0.0f}, 0.11f, 0.32f, 8, felt);
  wardrobe.cylinder({0.0f, 1.4f, 0.0f}, 0.2f, 0.1f, 10, scarf);
  wardrobe.cylinder({0.0f, 1.74f, 0.0f}, 0.2f, 0.14f, 10, fur);
  wardrobe.cone({0.0f, 1.86f, 0.0f}, 0.19f, 0.22f, 10, coat, coat);
  wardrobe.box({-0.19f, 1.62f, 0.0f}, {0.05f, 0.18f, 0.16f}, fur);
  wardrobe.box({0.19f, 1.62f, 0.0f}, {0.05f, 0.18f, 0.16f}, fur);
  return {"WinterVillager", [body, wardrobe](GameObject& root) {
            GameObject& b = kit::child(root, "Body");
            SkinnedMeshRenderer& bodyRenderer = skinned(b, body, "Villager");
            GameObject& w = kit::child(root, "Wardrobe");
            skinned(w, wardrobe, "Villager coat and hat");
            w.add<WinterWardrobeVisibility>().source = bodyRenderer;
          }};
}

}  // namespace
YOLKA_PREFAB(WinterVillager, winterVillager);
}  // namespace yolka
