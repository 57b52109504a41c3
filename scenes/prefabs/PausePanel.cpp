// The pause panel: resume, how to play, restart and back to the menu. Its buttons call the
// scene's PauseMenu, linked in the layout (PATH/Resume@Button.target ...).
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
Template pausePanel() {
  return {"PausePanel", [](GameObject& root) {
            auto& r = root.add<RectTransform>();
            r.anchor({0.5f, 0.5f});
            r.at({0.0f, 0.0f}, {800.0f, 720.0f});
            root.add<Image>().color = kit::kShade;
            // The title sits above the buttons, not behind them.
            GameObject& title =
                kit::node(root, "Title",
                          {.anchor = {0.5f, 1.0f}, .position = {0.0f, -70.0f}, .size = {760.0f, 100.0f}});
            kit::keyed(kit::label(title, "Label", "Pause", {.size = 60.0f}), "pause.title");
            const kit::Box at{.anchor = {0.5f, 0.5f}, .size = {320.0f, 110.0f}};
            kit::Box b = at;
            b.position = {0.0f, 130.0f};
            kit::keyed(kit::button(root, "Resume", b, "Resume", {}, nullptr, "pauseOff"), "pause.resume");
            // The layout links it to the scene's how-to card.
            b.position = {0.0f, 5.0f};
            kit::keyed(kit::button(root, "HowTo", b, "How to play", {}, nullptr, "Show"), "pause.howto");
            b.position = {0.0f, -120.0f};
            kit::keyed(kit::button(root, "Restart", b, "Restart", {}, nullptr, "restart"), "pause.restart");
            b.position = {0.0f, -245.0f};
            kit::keyed(kit::button(root, "Exit", b, "Menu", {}, nullptr, "exit"), "pause.menu");
            root.setActive(false);
          }};
}
}  // namespace
YOLKA_PREFAB(PausePanel, pausePanel);
}  // namespace yolka
