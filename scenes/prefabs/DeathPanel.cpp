// What follows a death: try again or back to the menu. The buttons call the
// scene's PauseMenu, linked in the layout.
#include "engine/core/Runtime.h"
#include "engine/ui/FreesCursor.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
Template deathPanel() {
  return {"DeathPanel", [](GameObject& root) {
            auto& r = root.add<RectTransform>();
            r.anchor({0.5f, 0.3f});
            r.at({0.0f, 0.0f}, {800.0f, 260.0f});
            root.add<Image>().color = kit::kShade;
            root.add<FreesCursor>();  // the mouse may have been turning the view a moment ago
            kit::keyed(
                kit::button(root, "Restart",
                            {.anchor = {0.5f, 0.5f}, .position = {-180.0f, 0.0f}, .size = {320.0f, 110.0f}},
                            "Again", {}, nullptr, "restart"),
                "death.again");
            kit::keyed(
                kit::button(root, "Exit",
                            {.anchor = {0.5f, 0.5f}, .position = {180.0f, 0.0f}, .size = {320.0f, 110.0f}},
                            "Menu", {}, nullptr, "exit"),
                "death.menu");
            root.setActive(false);
          }};
}
}  // namespace
YOLKA_PREFAB(DeathPanel, deathPanel);
}  // namespace yolka
