// The survival choice over its yard: the camera looking at the two signs, a
// button per game with its best score, and the way back to the main menu.

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/FreesCursor.h"
#include "scenes/components/SurvivalChoice.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
Template survivalChoiceMenu() {
  return {
      "SurvivalChoiceMenu", [](GameObject& root) {
        using namespace prefabs::survival;
        GameObject& eye = child(root, "Camera", {0.0f, 1.8f, -4.0f});
        eye.setTag("MainCamera");
        eye.transform().setLocalEulerAngles({-6.0f, 0.0f, 0.0f});
        auto& cam = eye.add<Camera>();
        cam.fieldOfView = 60.0f;
        cam.farClipPlane = 200.0f;

        survival::canvas(root, 0);
        root.add<FreesCursor>();
        // Added before the buttons and counters: the buttons take its address as their target, and
        // the two counters are stored in its fields.
        auto& choice = root.add<SurvivalChoice>();
        // Anchors pick an edge of the screen and offsets move inward from it: the title hangs 110
        // below the top, the two games sit 250 above the bottom.
        GameObject& title = kit::node(root, "Title", at({0.5f, 1.0f}, {0.0f, -110.0f}, {1000.0f, 120.0f}));
        kit::keyed(
            kit::label(title, "Label", "Выживание · Survival", hudText(80.0f, {0.85f, 0.93f, 1.0f, 1.0f})),
            "menu.survival");
        // The last argument names the operation to run on the choice component, so renaming it
        // there means changing the string here too.
        kit::keyed(kit::button(root, "Pies", at({0.5f, 0.0f}, {-330.0f, 250.0f}, {580.0f, 120.0f}),
                               "Пироги · Pie survival", hudButton(120.0f, "1"), &choice, "openPies"),
                   "survival.pies.game");
        // Offsets of -330 and 330 put the two buttons 660 apart; at 580 wide each, that leaves a
        // gap of 80 between them.
        kit::keyed(kit::button(root, "Walkers", at({0.5f, 0.0f}, {330.0f, 250.0f}, {580.0f, 120.0f}),
                               "Дружки · Walkers", hudButton(120.0f, "2"), &choice, "openWalkers"),
                   "survival.walkers.game");
        // Same x as its button and 100 lower, so the record reads as belonging to the game above
        // it.
        choice.pieRecord =
            survival::counter(root, "PieRecord", "Best", {0.5f, 0.0f}, {-330.0f, 150.0f}, "survival.best");
        choice.walkerRecord =
            survival::counter(root, "WalkerRecord", "Best", {0.5f, 0.0f}, {330.0f, 150.0f}, "survival.best");
        // Anchored to the top left corner, hence the positive x and negative y.
        kit::keyed(kit::button(root, "Exit", at({0.0f, 1.0f}, {180.0f, -80.0f}, {300.0f, 100.0f}),
                               "Назад · Back", hudButton(100.0f, "Escape"), &choice, "exit"),
                   "menu.back");
      }};
}
}  // namespace
YOLKA_PREFAB(SurvivalChoiceMenu, survivalChoiceMenu);
}  // namespace yolka
