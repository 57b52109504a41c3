// The title screen until the village's menus are built: the name of the game
// and buttons to a story night, the sandbox, and out. Every exit button in
// the game comes back to it.
#include "scenes/components/TitleMenu.h"
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {

const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.7f};

void button(GameObject& root, const char* name, float y, const char* text, const char* key, TitleMenu& menu,
            const char* operation) {
  kit::button(root, name, {.position = {0.0f, y}, .size = {620.0f, 110.0f}}, text,
              {.color = {0.16f, 0.32f, 0.62f, 0.92f},
               .cornerRadius = 22.0f,
               .text = {.size = 40.0f, .shadow = kShadow},
               .keys = key},
              &menu, operation);
}

Template titleMenu() {
  return {
      "TitleMenu", [](GameObject& root) {
        kit::canvas(root);
        TitleMenu& menu = root.add<TitleMenu>();
        GameObject& title = kit::node(root, "Title", {.position = {0.0f, 300.0f}, .size = {1200.0f, 200.0f}});
        kit::label(title, "Label", "Ёлка",
                   {.size = 150.0f, .color = {0.85f, 0.93f, 1.0f, 1.0f}, .shadow = kShadow});
        GameObject& subtitle =
            kit::node(root, "Subtitle", {.position = {0.0f, 175.0f}, .size = {1400.0f, 60.0f}});
        kit::label(subtitle, "Label", "Новогодняя ночь в деревне — New Year's night in the village",
                   {.size = 36.0f, .color = {0.7f, 0.8f, 0.95f, 1.0f}, .shadow = kShadow});
        button(root, "StoryNight", 20.0f, "Ночь  ·  Story night", "Enter", menu, "openStoryNight");
        button(root, "Sandbox", -120.0f, "Деревня  ·  Sandbox", "S", menu, "openSandbox");
        button(root, "Exit", -260.0f, "Выход  ·  Exit", "Escape", menu, "quitGame");
      }};
}

}  // namespace
YOLKA_PREFAB(TitleMenu, titleMenu);
}  // namespace yolka
