// The things lying about to be collected: firewood pieces from the block, logs
// from the pile, flour bags, the kettle, and the quest things: mushrooms,
// parrots, the key, garland fuses and the snow slide's ride.

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "game/household/QuestCounters.h"
#include "game/player/InventoryScript.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/kit/Props.h"

namespace yolka {

// A quest thing picked up by walking over it: one more for its counter
// (0 mushrooms, 1 parrots, 2 keys, 3 garland fuses, 4 attraction rides).
class CountPickup : public Component {
  YOLKA_COMPONENT(CountPickup)
 public:
  int counter = 0;

  void onTriggerEnter(Collider& other) override {
    if (taken_ || !other.gameObject().compareTag("Player1")) return;
    switch (counter) {
      case 0:
        SchechikGribov::instance().addGrib();
        break;
      case 1:
        SchetParrot::instance().addGrib();
        break;
      case 2:
        SchetchiKey::instance().addGrib();
        break;
      case 3:
        ELECTRICAL::instance().addGrib();
        break;
      case 4:
        Attraction::instance().addGrib();
        break;
      default:
        throw MissingReferenceError("CountPickup.counter " + std::to_string(counter) + " is none of 0..4");
    }
    taken_ = true;
    // The zone is a child of the thing.
    if (Transform* thing = transform().parent()) runtime().destroy(thing->gameObject());
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("counter", counter);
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
    kit::props::firewood(b, {0, 0, 0});
  });
}

Template PileLog() {
  return piece("PileLog", item::kLog, 1, 1.5f, [](MeshBuilder& b) { kit::props::log(b, {0, 0, 0}); });
}

Template FlourBag() {
  return piece("FlourBag", item::kFlour, 1, 1.5f, [](MeshBuilder& b) { kit::props::flourBag(b, {0, 0, 0}); });
}

Template KettlePickup() {
  return piece("KettlePickup", item::kKettle, 1, 1.0f, [](MeshBuilder& b) {
    kit::props::kettle(b, {0, 0, 0}, 1.2f);
  });
}

namespace {
Template counted(const char* name, int counter, void (*shape)(MeshBuilder&)) {
  return {name, [=](GameObject& root) {
            MeshBuilder b;
            shape(b);
            paint(root, b, name);
            GameObject& zone = child(root, "Zone");
            auto& volume = zone.add<SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 0.9f;
            rayPassesThrough(zone);
            zone.add<CountPickup>().counter = counter;
          }};
}
}  // namespace

Template Mushroom() {
  return counted("Mushroom", 0, [](MeshBuilder& b) { kit::props::mushroom(b, {0, 0, 0}, 1.5f); });
}

Template Parrot() {
  return counted("Parrot", 1, [](MeshBuilder& b) { kit::props::parrotCage(b, {0, 0, 0}); });
}

Template QuestKey() {
  return counted("QuestKey", 2, [](MeshBuilder& b) { kit::props::key(b, {0, 0.15f, 0}, 2.0f); });
}

Template Fuse() {
  return counted("Fuse", 3, [](MeshBuilder& b) { kit::props::fuse(b, {0, 0, 0}, 2.5f); });
}

// The snow slide: one ride counts for the attraction.
Template SnowSlide() {
  return counted("SnowSlide", 4, [](MeshBuilder& b) {
    b.prism({0, 0, 0}, {1.2f, 0.0f, 3.0f}, 1.4f, {0.9f, 0.95f, 1.0f, 1.0f}, kWood);
  });
}

YOLKA_PREFAB(Firewood, Firewood);
YOLKA_PREFAB(PileLog, PileLog);
YOLKA_PREFAB(FlourBag, FlourBag);
YOLKA_PREFAB(KettlePickup, KettlePickup);
YOLKA_PREFAB(Mushroom, Mushroom);
YOLKA_PREFAB(Parrot, Parrot);
YOLKA_PREFAB(QuestKey, QuestKey);
YOLKA_PREFAB(Fuse, Fuse);
YOLKA_PREFAB(SnowSlide, SnowSlide);

}  // namespace prefabs
}  // namespace yolka
