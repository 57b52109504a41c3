#include "scenes/Scenes.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/nav/NavWorld.h"
#include "game/localization/Localization.h"
#include "scenes/LayoutLoader.h"
#include "scenes/prefabs/menu/MainMenu.h"

namespace yolka {
namespace {

// Add a scene here: its build index, its name and its layouts in scenes/layouts/ (read in order).
constexpr SceneListing kScenes[] = {
    {0, "menu", "menu.scene", nullptr},
    {menu::kStoryScene, "village", "village.scene", nullptr},
    {2, "survival", "survival.scene", nullptr},
    {3, "pies", "pies.scene", nullptr},
    {4, "walkers", "walkers.scene", nullptr},
    {5, "ending", "ending.scene", nullptr},
    {-1, "sandbox", "sandbox.scene", nullptr},
    {-1, "story-test", "story-test.scene", nullptr},
    // story-test's night, with the household laid out round the player's start
    {-1, "household-test", "story-test.scene household-test.scene", nullptr},
};

}  // namespace

std::span<const SceneListing> sceneListing() {
  return kScenes;
}

// A layout scene's navigation mesh is kept beside its layout, baked again only when its ground changes.
std::filesystem::path navigationCacheOf(std::string_view scene) {
  for (const SceneListing& s : kScenes)
    if (s.layout && s.name == scene) return layoutPath(std::string(scene) + ".nav");
  return {};
}

void registerScenes(SceneManager& scenes) {
  NavWorld::setCacheFiles(navigationCacheOf);
  // Every scene's labels need the localization service: the first scene of a run makes it (it then
  // survives every load), whichever scene that is.
  for (const SceneListing& s : kScenes) {
    if (s.layout)
      scenes.add(s.buildIndex, s.name, [files = std::string(s.layout)](Runtime& rt) {
        Localization::ensure(rt);
        for (size_t at = 0; at < files.size();) {
          const size_t end = std::min(files.find(' ', at), files.size());
          if (end > at) loadLayout(rt, layoutPath(files.substr(at, end - at)));
          at = end + 1;
        }
      });
    else
      scenes.add(s.buildIndex, s.name, [build = s.build](Runtime& rt) {
        Localization::ensure(rt);
        if (build) build(rt);
      });
  }
}

}  // namespace yolka
