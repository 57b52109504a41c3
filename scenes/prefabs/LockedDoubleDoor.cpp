// A double door that stays shut until the key is in the hand; the key unlocks
// both leaves, and each then opens on its own use. Link each leaf's podskazka
// to the hint it shows when refused.
#include "engine/core/Runtime.h"
#include "game/player/Door.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Doors.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template lockedDoubleDoor() {
  return {"LockedDoubleDoor", [](GameObject& root) {
            kit::doorFrame(root, 2.0f);
            GameObject& l = kit::doorLeaf(root, "LeftLeaf", {-1.0f, 0.0f, 0.0f}, 1.0f, -100.0f);
            GameObject& r = kit::doorLeaf(root, "RightLeaf", {1.0f, 0.0f, 0.0f}, 1.0f, 100.0f);
            auto& a = l.add<DoorKey>();
            auto& b = r.add<DoorKey>();
            a.door2 = b;
            b.door2 = a;
            a.audKey = kit::sound(kit::child(l, "Lock", {0, 1.0f, 0}), "key");
            b.audKey = kit::sound(kit::child(r, "Lock", {0, 1.0f, 0}), "key");
          }};
}
}  // namespace
YOLKA_PREFAB(LockedDoubleDoor, lockedDoubleDoor);
}  // namespace yolka
