// The death screens, one per way to die (Dovan's at index 4), and the chooser
// that shows one when a creature kills the player.
#include <string>

#include "engine/core/Runtime.h"
#include "game/story/BumkoDeath.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
Template deathScreens() {
  return {
      "DeathScreens", [](GameObject& root) {
        root.add<RectTransform>().stretch();
        auto& chooser = root.add<randomDeath>();
        static const char* const kLines[] = {"Bumko ate you", "Bumko sat on you", "Bumko hugged you too hard",
                                             "Bumko took you for a pie", "Dovan took you away"};
        for (int k = 0; k < 5; ++k) {
          GameObject& screen = kit::panel(root, "Death" + std::to_string(k), {}, {0.05f, 0.0f, 0.0f, 0.85f});
          screen.get<RectTransform>()->stretch();
          kit::keyed(kit::label(screen, "Label", kLines[k], {.size = 64.0f}), "death." + std::to_string(k));
          screen.setActive(false);
          chooser.death.push_back(screen);
        }
      }};
}
}  // namespace
YOLKA_PREFAB(DeathScreens, deathScreens);
}  // namespace yolka
