// The story night's controller (GameController) with the sounds of feeding
// Bumko and watering Dovan. Its bars, panels, advert buttons and the ghost
// are linked in the layout.
#include "engine/core/Runtime.h"
#include "game/story/GameController.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template storyNight() {
  return {"StoryNight", [](GameObject& root) {
            auto& gc = root.add<GameController>();
            gc.audBumko = kit::sound(kit::child(root, "BumkoFed"), "munch", 0.0f);
            gc.audDovan = kit::sound(kit::child(root, "DovanDrinks"), "gulp", 0.0f);
          }};
}
}  // namespace
YOLKA_PREFAB(StoryNight, storyNight);
}  // namespace yolka
