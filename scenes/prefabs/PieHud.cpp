// The pie game's screen: Bumko kills, the score, the pies carried and the
// throw button, the coins, and the end: screamer, death screens and the death
// panel with the score and the best score. The layout links the buttons to
// the thrower and the manager.

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MoneyController.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/survival/SurvivalHud.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
Template pieHud() {
  return {"PieHud", [](GameObject& root) {
            using namespace prefabs::survival;
            survival::canvas(root, 10);
            survival::counter(root, "Kills", "Bumko", {0.0f, 1.0f}, {180.0f, -60.0f}, "hud.bumko");
            survival::counter(root, "Score", "Score", {0.0f, 1.0f}, {180.0f, -140.0f}, "survival.score");
            survival::counter(root, "Pies", "Pies", {0.0f, 1.0f}, {180.0f, -220.0f}, "survival.pies");
            GameObject& coins = kit::node(root, "Coins", at({1.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}));
            coins.add<MoneyController>().txtMoney = survival::counter(
                root, "CoinLabel", "Coins", {1.0f, 1.0f}, {-180.0f, -60.0f}, "survival.coins");
            GameObject& shoot =
                kit::keyed(kit::button(root, "Throw", at({1.0f, 0.0f}, {-560.0f, 380.0f}, {190.0f, 190.0f}),
                                       "THROW", hudButton(190.0f, "F,LookClick"), nullptr, "drop"),
                           "controls.throw")
                    .gameObject();
            shoot.get<Image>()->icon = Icon::Circle;
            shoot.get<Image>()->color = {1.0f, 0.6f, 0.25f, 0.6f};
            survival::deathScreens(root, true);
          }};
}
}  // namespace
YOLKA_PREFAB(PieHud, pieHud);
}  // namespace yolka
