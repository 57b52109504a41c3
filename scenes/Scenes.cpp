#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "scenes/story/StoryTestScene.h"

namespace yolka {
namespace sandbox {
void build(Runtime& rt);
}

namespace {
void buildMainMenuPlaceholder(Runtime& rt) {
  GameObject& menu = rt.createObject("MainMenu");
  menu.setTag("MainCamera");
}
}  // namespace

void registerScenes(SceneManager& scenes) {
  scenes.add(0, "MainMenu", buildMainMenuPlaceholder);
  scenes.add(-1, "sandbox", sandbox::build);
  scenes.add(-1, "story-test", story::buildTestScene);
}

}  // namespace yolka
