// The pause menu's logic; its panel (PausePanel) is linked to pause_ui in the layout.
#include "game/story/PauseMenu.h"
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template pauseMenu() {
  return {"PauseMenu", [](GameObject& root) { root.add<PauseMenu>(); }};
}
}  // namespace
YOLKA_PREFAB(PauseMenu, pauseMenu);
}  // namespace yolka
