// A story night's interface: Bumko's hunger and over-feeding bars, Dovan's
// thirst, the rewarded-advert top-ups the controller shows at 0.2 and below,
// the toilet and finish notices, coins, the pause button and panel, the
// screamer, the death screens and the death panel. The controller, the
// creatures and the pause menu reach it through links in the layout.
#include "engine/core/Runtime.h"
#include "engine/ui/ControlBinding.h"
#include "game/economy/RewardDeal.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {

GameObject& barGroup(GameObject& hud, const char* name, float y, glm::vec4 color, float fill,
                     const char* caption, const char* key) {
  GameObject& group = kit::panel(
      hud, name, {.anchor = {0.0f, 1.0f}, .position = {260.0f, y}, .size = {440.0f, 44.0f}}, kit::kShade);
  kit::bar(group, "Bar", color, {.fill = fill});
  kit::keyed(kit::label(group, "Caption", caption, {.size = kit::kSmallestText}), key);
  return group;
}

void rewardButton(GameObject& hud, const char* name, float y, bool hunger) {
  GameObject& o =
      kit::panel(hud, name, {.anchor = {0.0f, 1.0f}, .position = {560.0f, y}, .size = {140.0f, 60.0f}},
                 {0.9f, 0.8f, 0.2f, 1.0f});
  kit::keyed(kit::label(o, "Label", "+ AD", {.size = kit::kSmallestText}), "hud.advert");
  auto& deal = o.add<RewardDeal>();
  deal.golod = hunger;
  deal.zhazhda = !hunger;
  Button& b = o.add<Button>();
  b.target = deal;
  b.operation = "ShowRewardAds";
  o.setActive(false);
}

GameObject& notice(GameObject& hud, const char* name, const kit::Box& box, const char* text, const char* key,
                   float size) {
  GameObject& o = kit::panel(hud, name, box, kit::kShade);
  kit::keyed(kit::label(o, "Label", text, {.size = size}), key);
  o.setActive(false);
  return o;
}

Template storyHud() {
  return {"StoryHud", [](GameObject& root) {
            root.add<RectTransform>();
            kit::canvas(root);
            barGroup(root, "Golod", -60.0f, {0.85f, 0.55f, 0.15f, 1.0f}, 1.0f, "Bumko", "hud.bumko");
            barGroup(root, "Peregolod", -60.0f, {0.85f, 0.2f, 0.2f, 1.0f}, 0.5f, "Bumko is overfed!",
                     "hud.overfed")
                .setActive(false);
            barGroup(root, "Zhazhda", -120.0f, {0.3f, 0.6f, 0.95f, 1.0f}, 1.0f, "Dovan", "hud.dovan");
            rewardButton(root, "AdGolod", -60.0f, true);
            rewardButton(root, "AdZhazhda", -120.0f, false);
            notice(root, "SratText",
                   {.anchor = {0.5f, 1.0f}, .position = {0.0f, -200.0f}, .size = {700.0f, 80.0f}},
                   "Bumko is on the toilet", "hud.toilet", 40.0f);
            notice(root, "Finish", {.anchor = {0.5f, 0.5f}, .size = {900.0f, 300.0f}},
                   "Bumko is full. Run to the gate!", "hud.finish", 52.0f);
            placePrefab(root, "MoneyCounter", "Money");
            Button& pause =
                kit::button(root, "PauseButton",
                            {.anchor = {1.0f, 1.0f}, .position = {-90.0f, -160.0f}, .size = {110.0f, 110.0f}},
                            "", {}, nullptr, "pauseOn");
            // A pause sign, not letters: it reads the same in every language.
            GameObject& sign =
                kit::node(pause.gameObject(), "Icon", {.anchor = {0.5f, 0.5f}, .size = {56.0f, 56.0f}});
            Image& bars = sign.add<Image>();
            bars.icon = Icon::Pause;
            bars.raycastTarget = false;
            pause.gameObject().add<ControlBinding>().keys =
                "Escape";  // Esc also frees a captured mouse (the desktop does that)
            placePrefab(root, "PausePanel", "PausePanel");
            GameObject& screamer = kit::panel(root, "Screamer", {}, {0.5f, 0.0f, 0.0f, 1.0f});
            screamer.get<RectTransform>()->stretch();
            screamer.setActive(false);
            placePrefab(root, "DeathScreens", "Deaths");
            placePrefab(root, "DeathPanel", "DeathPanel");
          }};
}

}  // namespace
YOLKA_PREFAB(StoryHud, storyHud);
}  // namespace yolka
