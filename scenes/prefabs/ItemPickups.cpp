// Things lying on the ground that the player picks up by walking over them:
// KeyPickup, StonePickup, PiePickup, MugPickup, FlourPickup. The
// layout may set @ItemPickup.count.
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/components/ItemPickup.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template pickup(const char* name, int item, int count, glm::vec4 color) {
  return {name, [=](GameObject& root) {
            auto& zone = root.add<SphereCollider>();
            zone.isTrigger = true;
            zone.radius = 0.8f;
            zone.center = {0, 0.5f, 0};
            auto& take = root.add<ItemPickup>();
            take.item = item;
            take.count = count;
            MeshBuilder b;
            b.box({0, 0.12f, 0}, {0.25f, 0.25f, 0.25f}, color);
            kit::paint(root, b, name);
          }};
}
Template key() {
  return pickup("KeyPickup", item::kKey, 1, {0.95f, 0.8f, 0.2f, 1});
}
Template stones() {
  return pickup("StonePickup", item::kThrowable, 3, {0.55f, 0.57f, 0.6f, 1});
}
Template pies() {
  return pickup("PiePickup", item::kPies, 2, {0.9f, 0.6f, 0.25f, 1});
}
Template mugs() {
  return pickup("MugPickup", item::kMugs, 2, {0.85f, 0.2f, 0.2f, 1});
}
Template flour() {
  return pickup("FlourPickup", item::kFlour, 1, {0.95f, 0.95f, 0.9f, 1});
}
}  // namespace
YOLKA_PREFAB(KeyPickup, key);
YOLKA_PREFAB(StonePickup, stones);
YOLKA_PREFAB(PiePickup, pies);
YOLKA_PREFAB(MugPickup, mugs);
YOLKA_PREFAB(FlourPickup, flour);
}  // namespace yolka
