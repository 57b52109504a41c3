// The pause panel: resume, restart and back to the menu. Its buttons call the
// scene's PauseMenu, linked in the layout (PATH/Resume@Button.target ...).
// It dims the whole screen and takes every press, so nothing of the night
// shows through its card and no key reaches a control under it; Esc resumes.
#include "engine/core/Runtime.h"
#include "engine/ui/FreesCursor.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
Template pausePanel() {
  return {
      "PausePanel", [](GameObject& root) {
        root.add<RectTransform>().stretch();
        root.add<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
        root.add<FreesCursor>();
        kit::panel(root, "Card", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 600.0f}), kit::kMenuPanelColor,
                   kit::kMenuCorner, false);
        // The title sits above the buttons, not behind them.
        GameObject& title = kit::node(root, "Title", kit::at({0.5f, 0.5f}, {0.0f, 230.0f}, {760.0f, 100.0f}));
        kit::keyed(kit::label(title, "Label", "Pause", {.size = 60.0f, .raycastTarget = false}),
                   "pause.title");
        kit::ButtonStyle style{};
        style.keys = "Escape";
        kit::keyed(kit::button(root, "Resume", kit::at({0.5f, 0.5f}, {0.0f, 60.0f}, {320.0f, 110.0f}),
                               "Resume", style, nullptr, "pauseOff"),
                   "pause.resume");
        kit::keyed(kit::button(root, "Restart", kit::at({0.5f, 0.5f}, {0.0f, -70.0f}, {320.0f, 110.0f}),
                               "Restart", {}, nullptr, "restart"),
                   "pause.restart");
        kit::keyed(kit::button(root, "Exit", kit::at({0.5f, 0.5f}, {0.0f, -200.0f}, {320.0f, 110.0f}), "Menu",
                               {}, nullptr, "exit"),
                   "pause.menu");
        root.setActive(false);
      }};
}
}  // namespace
YOLKA_PREFAB(PausePanel, pausePanel);
}  // namespace yolka
