// The coins the player has, top right.
#include "engine/core/Runtime.h"
#include "game/economy/MoneyController.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {
// Builds a shaded panel with one label in it and hands that label to the MoneyController on the
// same object.
Template moneyCounter() {
  return {"MoneyCounter", [](GameObject& root) {
            auto& r = root.add<RectTransform>();
            r.anchor({1.0f, 1.0f});
            // The anchor is the top right corner, so both offsets are negative to bring the panel
            // onto the screen.
            r.at({-160.0f, -60.0f}, {260.0f, 60.0f});
            root.add<Image>().color = kit::kShade;
            Text& coins = kit::label(root, "Coins", "0");
            root.add<MoneyController>().txtMoney = coins;
          }};
}
}  // namespace
YOLKA_PREFAB(MoneyCounter, moneyCounter);
}  // namespace yolka
