// The end of the walker game's time: a death volume 80 m square and 12 m
// tall, hidden until the countdown shows it at 0:00, over wherever the player is.

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/survival/SurvBumkoManager.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template timeUp() {
  return {"TimeUp", [](GameObject& root) {
            auto& everywhere = root.add<BoxCollider>();
            everywhere.isTrigger = true;
            everywhere.size = {80.0f, 12.0f, 80.0f};
            everywhere.center = {0.0f, 5.0f, 0.0f};
            root.add<deathTrigger>();
            root.setActive(false);
          }};
}
}  // namespace
YOLKA_PREFAB(TimeUp, timeUp);
}  // namespace yolka
