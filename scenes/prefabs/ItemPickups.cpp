// Things lying on the ground that the player picks up by walking over them:
// KeyPickup, StonePickup, PiePickup, MugPickup, FlourPickup. The
// layout may set @ItemPickup.count.
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/components/ItemPickup.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"
#include "scenes/prefabs/kit/Props.h"

namespace yolka {
namespace {
namespace props = kit::props;

// Drawn a little larger than life: they have to read on the snow at night.
constexpr float kLarger = 1.6f;

Template pickup(const char* name, int item, int count, void (*shape)(MeshBuilder&)) {
  return {name, [=](GameObject& root) {
            auto& zone = root.add<SphereCollider>();
            zone.isTrigger = true;
            zone.radius = 0.8f;
            zone.center = {0, 0.5f, 0};
            auto& take = root.add<ItemPickup>();
            take.item = item;
            take.count = count;
            MeshBuilder b;
            shape(b);
            kit::paint(root, b, name);
          }};
}
Template key() {
  return pickup("KeyPickup", item::kKey, 1, [](MeshBuilder& b) { props::key(b, {0, 0.05f, 0}, kLarger); });
}
// As many as the pickup gives: three stones in a heap, two pies, two mugs.
Template stones() {
  return pickup("StonePickup", item::kThrowable, 3, [](MeshBuilder& b) {
    props::stone(b, {-0.08f, 0, 0.04f}, kLarger, 1);
    props::stone(b, {0.1f, 0, 0.02f}, kLarger, 2);
    props::stone(b, {0.01f, 0.09f, 0.0f}, kLarger * 0.8f, 3);
  });
}
Template pies() {
  return pickup("PiePickup", item::kPies, 2, [](MeshBuilder& b) {
    b.cylinder({0, 0, 0}, 0.22f, 0.03f, 10, {0.6f, 0.4f, 0.22f, 1.0f});  // the board they cool on
    props::pie(b, {0, 0.03f, -0.08f}, kLarger);
    props::pie(b, {0.02f, 0.03f, 0.09f}, kLarger);
  });
}
Template mugs() {
  return pickup("MugPickup", item::kMugs, 2, [](MeshBuilder& b) {
    props::mug(b, {-0.08f, 0, 0}, kLarger);
    props::mug(b, {0.1f, 0, 0.06f}, kLarger);
  });
}
Template flour() {
  return pickup("FlourPickup", item::kFlour, 1, [](MeshBuilder& b) { props::flourBag(b, {0, 0, 0}, 1.0f); });
}
}  // namespace
YOLKA_PREFAB(KeyPickup, key);
YOLKA_PREFAB(StonePickup, stones);
YOLKA_PREFAB(PiePickup, pies);
YOLKA_PREFAB(MugPickup, mugs);
YOLKA_PREFAB(FlourPickup, flour);
}  // namespace yolka
