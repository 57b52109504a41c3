#include "scenes/Scenes.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/localization/Localization.h"
#include "scenes/LayoutLoader.h"
#include "scenes/ending/EndingScene.h"
#include "scenes/household/HouseholdTestScene.h"
#include "scenes/prefabs/menu/MainMenu.h"

namespace yolka {
namespace {

// Add a scene here: its build index, its name and its layout in scenes/layouts/.
constexpr SceneListing kScenes[] = {
    {0, "menu", "menu.scene", nullptr},
    {menu::kStoryScene, "village", "village.scene", nullptr},
    {2, "survival", "survival.scene", nullptr},
    {3, "pies", "pies.scene", nullptr},
    {4, "walkers", "walkers.scene", nullptr},
    {5, "ending", nullptr, ending::build},
    {-1, "sandbox", "sandbox.scene", nullptr},
    {-1, "story-test", "story-test.scene", nullptr},
    {-1, "household-test", nullptr, household::buildTestScene},
};

}  // namespace

std::span<const SceneListing> sceneListing() {
  return kScenes;
}

void registerScenes(SceneManager& scenes) {
  // Every scene's labels need the localization service: the first scene of a run makes it (it then
  // survives every load), whichever scene that is.
  for (const SceneListing& s : kScenes) {
    if (s.layout)
      scenes.add(s.buildIndex, s.name, [file = std::string(s.layout)](Runtime& rt) {
        Localization::ensure(rt);
        loadLayout(rt, layoutPath(file));
      });
    else
      scenes.add(s.buildIndex, s.name, [build = s.build](Runtime& rt) {
        Localization::ensure(rt);
        if (build) build(rt);
      });
  }
}

}  // namespace yolka
