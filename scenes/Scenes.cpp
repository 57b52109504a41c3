#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"
#include "scenes/ending/EndingScene.h"
#include "scenes/menu/MainMenuScene.h"
#include "scenes/story/StoryTestScene.h"
#include "scenes/survival/SurvivalScenes.h"

namespace yolka {
namespace sandbox {
void build(Runtime& rt);
}

void registerScenes(SceneManager& scenes) {
  scenes.add(0, "menu", menu::build);
  // Until the village is built, the menu's story button plays the story test night.
  scenes.add(menu::kStoryScene, "village", story::buildTestScene);
  scenes.add(survival::kChoiceScene, "survival", survival::buildChoice);
  scenes.add(survival::kPiesScene, "pies", survival::buildPies);
  scenes.add(survival::kWalkersScene, "walkers", survival::buildWalkers);
  scenes.add(5, "ending", ending::build);
  scenes.add(-1, "sandbox", sandbox::build);
  scenes.add(-1, "story-test", story::buildTestScene);
}

}  // namespace yolka
