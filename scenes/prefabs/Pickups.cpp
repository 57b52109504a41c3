// The things lying about to be collected: firewood pieces from the block, logs
// from the pile, flour bags, the kettle, and the forest's mushrooms.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "game/household/QuestCounters.h"
#include "game/player/InventoryScript.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"

namespace yolka {

// A mushroom picked by walking over it: one more for the mushroom counter.
class MushroomPick : public Component {
  YOLKA_COMPONENT(MushroomPick)
 public:
  void onTriggerEnter(Collider& other) override {
    if (taken_ || !other.gameObject().compareTag("Player1")) return;
    SchechikGribov::instance().addGrib();
    taken_ = true;
    // The zone is a child of the mushroom.
    if (Transform* mushroom = transform().parent()) runtime().destroy(mushroom->gameObject());
  }

 private:
  bool taken_ = false;
};

namespace prefabs {
using namespace household;

namespace {

Template piece(const char* name, int item, int count, float seconds, void (*shape)(MeshBuilder&)) {
  return {name, [=](GameObject& root) {
            MeshBuilder b;
            shape(b);
            paint(root, b, name);
            collectable(root, item, count, seconds);
          }};
}

}  // namespace

Template Firewood() {
  return piece("Firewood", item::kFirewood, 1, 1.5f, [](MeshBuilder& b) {
    b.prism({0, 0.0f, 0}, {0.12f, 0.0f, 0.45f}, 0.1f, {0.8f, 0.62f, 0.4f, 1.0f}, kWood);
  });
}

Template LogPickup() {
  return piece("LogPickup", item::kLog, 1, 1.5f, [](MeshBuilder& b) {
    b.cylinder({0, 0.0f, 0}, 0.14f, 0.5f, 8, kWood);
  });
}

Template FlourBag() {
  return piece("FlourBag", item::kFlour, 1, 1.5f, [](MeshBuilder& b) {
    b.box({0, 0.25f, 0}, {0.4f, 0.5f, 0.25f}, {0.92f, 0.9f, 0.82f, 1.0f});
    b.box({0, 0.52f, 0}, {0.16f, 0.06f, 0.1f}, {0.7f, 0.6f, 0.45f, 1.0f});  // the tie
  });
}

Template KettlePickup() {
  return piece("KettlePickup", item::kKettle, 1, 1.0f, [](MeshBuilder& b) {
    b.cylinder({0, 0, 0}, 0.12f, 0.18f, 10, kKettle);
    b.cone({0, 0.18f, 0}, 0.1f, 0.06f, 10, kKettle, kKettle);
  });
}

Template Mushroom() {
  return {"Mushroom", [](GameObject& root) {
            MeshBuilder b;
            b.cylinder({0, 0, 0}, 0.04f, 0.12f, 6, {0.95f, 0.92f, 0.85f, 1.0f});
            b.cone({0, 0.12f, 0}, 0.12f, 0.1f, 8, {0.8f, 0.1f, 0.08f, 1.0f}, {0.9f, 0.2f, 0.15f, 1.0f});
            paint(root, b, "Mushroom");
            GameObject& zone = child(root, "Zone");
            auto& volume = zone.add<SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 0.9f;
            zone.add<MushroomPick>();
          }};
}

YOLKA_PREFAB(Firewood, Firewood);
YOLKA_PREFAB(LogPickup, LogPickup);
YOLKA_PREFAB(FlourBag, FlourBag);
YOLKA_PREFAB(KettlePickup, KettlePickup);
YOLKA_PREFAB(Mushroom, Mushroom);

}  // namespace prefabs
}  // namespace yolka
