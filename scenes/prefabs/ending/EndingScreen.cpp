// The ending's screen: Konzovka shows the good or the bad ending (linked in the
// layout: Konzovka.good / .bad), and one button (or Enter) goes back to the menu.
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FreesCursor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/household/Konzovka.h"
#include "scenes/components/EndingMenu.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
Template endingScreen() {
  return {"EndingScreen", [](GameObject& root) {
            root.add<RectTransform>();
            kit::canvas(root, 1);
            root.add<Konzovka>();
            root.add<FreesCursor>();
            auto& menu = root.add<EndingMenu>();
            const kit::ButtonStyle style{.color = {0.16f, 0.32f, 0.62f, 0.92f},
                                         .cornerRadius = 22.0f,
                                         .text = {.size = 44.0f, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}},
                                         .keys = "Enter"};
            kit::keyed(
                kit::button(root, "Menu",
                            {.anchor = {0.5f, 0.0f}, .position = {0.0f, 130.0f}, .size = {520.0f, 110.0f}},
                            "В меню · Menu", style, &menu, "toMenu"),
                "ending.menu");
          }};
}
}  // namespace
YOLKA_PREFAB(EndingScreen, endingScreen);
}  // namespace yolka
