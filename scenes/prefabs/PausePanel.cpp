// The pause panel: resume, how to play, restart and back to the menu. Its buttons call the
// scene's PauseMenu, linked in the layout (PATH/Resume@Button.target ...).
// It dims the whole screen and takes every press, so nothing of the night
// shows through its card and no key reaches a control under it; Esc resumes.
#include "engine/core/Runtime.h"
#include "engine/ui/FreesCursor.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/SettingsRows.h"

namespace yolka {
namespace {
// Opaque: nothing of the night's interface shows through the card's texts.
constexpr glm::vec4 kOpaqueCard{0.05f, 0.08f, 0.16f, 1.0f};

// The card: the title across the top, the three buttons on the left, the player's settings
// (look, sound, bob) on the right, so a change is made without leaving the night.
Template pausePanel() {
  return {
      "PausePanel", [](GameObject& root) {
        root.add<RectTransform>().stretch();
        root.add<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
        root.add<FreesCursor>();
        kit::panel(root, "Card", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {1560.0f, 800.0f}), kOpaqueCard,
                   kit::kMenuCorner, false);
        GameObject& title =
            kit::node(root, "Title", kit::at({0.5f, 0.5f}, {0.0f, 320.0f}, {1400.0f, 100.0f}));
        kit::keyed(kit::label(title, "Label", "Pause", {.size = 60.0f, .raycastTarget = false}),
                   "pause.title");
        constexpr float kButtonsX = -520.0f;
        kit::ButtonStyle style{};
        style.keys = "Escape";
        kit::keyed(kit::button(root, "Resume", kit::at({0.5f, 0.5f}, {kButtonsX, 130.0f}, {380.0f, 110.0f}),
                               "Resume", style, nullptr, "pauseOff"),
                   "pause.resume");
        kit::keyed(kit::button(root, "Restart", kit::at({0.5f, 0.5f}, {kButtonsX, -10.0f}, {380.0f, 110.0f}),
                               "Restart", {}, nullptr, "restart"),
                   "pause.restart");
        kit::keyed(kit::button(root, "Exit", kit::at({0.5f, 0.5f}, {kButtonsX, -150.0f}, {380.0f, 110.0f}),
                               "Menu", {}, nullptr, "exit"),
                   "pause.menu");
        // The layout links it to the scene's how-to card.
        kit::keyed(kit::button(root, "HowTo", kit::at({0.5f, 0.5f}, {kButtonsX, -290.0f}, {380.0f, 110.0f}),
                               "How to play", {}, nullptr, "Show"),
                   "pause.howto");
        GameObject& settings =
            kit::node(root, "Settings", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {1560.0f, 800.0f}));
        kit::settingsRows(settings,
                          {.centre = {250.0f, 200.0f}, .width = 900.0f, .step = 92.0f, .sensitivity = true});
        root.setActive(false);
      }};
}
}  // namespace
YOLKA_PREFAB(PausePanel, pausePanel);
}  // namespace yolka
