// The walker game's screen: the countdown's face, walkers caught, the pie
// picture a catch shows, the coins, and the death panel with the score and
// the best score. The layout links the panel's buttons to the game's end.

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MoneyController.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/survival/SurvivalHud.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
// Builds the whole screen as children of one canvas root, so the canvas is set up first. Texts
// that change start empty or come from counter(), and the pie picture is built complete but
// switched off. The coin total is wired here, by handing its label to a MoneyController; the death
// panel comes from a shared helper.
Template walkerHud() {
  return {"WalkerHud", [](GameObject& root) {
            using namespace prefabs::survival;
            survival::canvas(root, 10);
            GameObject& face = kit::node(root, "Clock", at({0.5f, 1.0f}, {0.0f, -60.0f}, {260.0f, 80.0f}));
            // Keeps the backing image out of pointer hits, so it can't take a click meant for
            // something else.
            kit::image(face, kShade, Icon::None, 14.0f).raycastTarget = false;
            const kit::TextStyle digits = hudText(48.0f);
            // The digit boxes are 100 wide with centres at -55 and 55, which leaves a gap of 10
            // around the middle for the colon.
            kit::label(kit::node(face, "Minutes", at({0.5f, 0.5f}, {-55.0f, 0.0f}, {100.0f, 70.0f})), "Label",
                       "", digits);
            kit::label(kit::node(face, "Colon", at({0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 70.0f})), "Label", ":",
                       digits);
            kit::label(kit::node(face, "Seconds", at({0.5f, 0.5f}, {55.0f, 0.0f}, {100.0f, 70.0f})), "Label",
                       "", digits);

            survival::counter(root, "Caught", "Caught", {0.0f, 1.0f}, {180.0f, -60.0f}, "survival.caught");
            GameObject& pie = kit::node(root, "Pirozhok", at({0.5f, 0.5f}, {0.0f, 160.0f}, {260.0f, 120.0f}));
            kit::image(pie, {0.0f, 0.0f, 0.0f, 0.4f}, Icon::None, 20.0f).raycastTarget = false;
            kit::image(kit::node(pie, "Pie", at({0.0f, 0.5f}, {65.0f, 0.0f}, {90.0f, 90.0f})), kPieCrust,
                       Icon::Circle)
                .raycastTarget = false;
            kit::label(kit::node(pie, "Plus", at({1.0f, 0.5f}, {-80.0f, 0.0f}, {140.0f, 90.0f})), "Label",
                       "+5 s", hudText(44.0f, {1.0f, 0.9f, 0.5f, 1.0f}));
            // Switched off after its children are in place; activating this one node shows the
            // backing, circle and text together.
            pie.setActive(false);

            GameObject& coins = kit::node(root, "Coins", at({1.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}));
            // The controller sits on its own small node without an image, while the label it
            // writes to is built under the root.
            coins.add<MoneyController>().txtMoney = survival::counter(
                root, "CoinLabel", "Coins", {1.0f, 1.0f}, {-180.0f, -60.0f}, "survival.coins");
            survival::deathScreens(root, false);
          }};
}
}  // namespace
YOLKA_PREFAB(WalkerHud, walkerHud);
}  // namespace yolka
