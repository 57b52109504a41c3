#include "scenes/Scenes.h"

#include <string>

#include "engine/core/Runtime.h"
#include "scenes/LayoutLoader.h"

namespace yolka {
namespace {

// Add a scene here and write its scenes/layouts/<name>.scene.
constexpr SceneListing kScenes[] = {
    {0, "menu"},
    {-1, "sandbox"},
    {-1, "story-test"},
};

}  // namespace

std::span<const SceneListing> sceneListing() { return kScenes; }

void registerScenes(SceneManager& scenes) {
  for (const SceneListing& s : kScenes) {
    const std::string file = std::string(s.name) + ".scene";
    scenes.add(s.buildIndex, s.name, [file](Runtime& rt) { loadLayout(rt, layoutPath(file)); });
  }
}

}  // namespace yolka
