// The outhouse: a trigger that takes a poisoned Bumko in, its door animation,
// the seat he sits on, and its controller. The layout links Bumko and the
// hunger interface it hides while he sits.
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/story/BumkoAI.h"
#include "game/story/ToiletController.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Looks.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template toilet() {
  return {
      "Toilet", [](GameObject& root) {
        auto& zone = root.add<BoxCollider>();
        zone.isTrigger = true;
        zone.size = {3.0f, 3.0f, 3.0f};
        zone.center = {0.0f, 1.5f, 0.0f};
        auto& door = root.add<Animator>();
        door.states = {{"idle"}, {"play"}};
        kit::child(root, "Seat");

        GameObject& hut = kit::child(root, "Hut", {0.0f, 0.0f, 2.2f});  // the seat stays in front of the door
        kit::looks::outhouse(hut);

        root.add<ToiletController>().anim_toilet = door;
      }};
}
}  // namespace
YOLKA_PREFAB(Toilet, toilet);
}  // namespace yolka
