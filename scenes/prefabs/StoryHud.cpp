// A story night's interface: Bumko's hunger and over-feeding bars, Dovan's
// thirst, the rewarded-advert top-ups the controller shows at 0.2 and below,
// the toilet and finish notices, coins, the pause button and panel, the
// screamer, the death screens and the death panel. The controller, the
// creatures and the pause menu reach it through links in the layout.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/ControlBinding.h"
#include "game/economy/RewardDeal.h"
#include "game/story/Screamer.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

GameObject& barGroup(GameObject& hud, const char* name, float y, glm::vec4 color, float fill,
                     const char* caption, const char* key) {
  GameObject& group = kit::panel(
      hud, name, {.anchor = {0.0f, 1.0f}, .position = {250.0f, y}, .size = {400.0f, 44.0f}}, kit::kShade);
  kit::bar(group, "Bar", color, {.fill = fill});
  kit::keyed(kit::label(group, "Caption", caption, {.size = kit::kSmallestText}), key);
  return group;
}

void rewardButton(GameObject& hud, const char* name, float y, bool hunger) {
  GameObject& o =
      kit::panel(hud, name, {.anchor = {0.0f, 1.0f}, .position = {556.0f, y}, .size = {196.0f, 60.0f}},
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

// A part of the screamer's face, spanning fractions of the face.
Image& feature(GameObject& face, const char* name, glm::vec2 from, glm::vec2 to, glm::vec4 color,
               Icon icon = Icon::None) {
  GameObject& o = kit::node(face, name, {});
  auto& r = *o.get<RectTransform>();
  r.anchorMin = from;
  r.anchorMax = to;
  r.sizeDelta = glm::vec2(0.0f);
  Image& img = o.add<Image>();
  img.color = color;
  img.icon = icon;
  img.raycastTarget = false;
  return img;
}

// Bumko's face filling the screen: glaring eyes and a mouth full of teeth, with a roar.
void screamer(GameObject& hud) {
  GameObject& screamer = kit::panel(hud, "Screamer", {}, {0.18f, 0.0f, 0.0f, 0.92f});
  screamer.get<RectTransform>()->stretch();
  GameObject& face = kit::node(screamer, "Face", {.anchor = {0.5f, 0.5f}, .size = {1500.0f, 1000.0f}});
  const glm::vec4 fur{0.3f, 0.19f, 0.12f, 1.0f}, eye{1.0f, 0.9f, 0.35f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
  feature(face, "Head", {0.0f, 0.0f}, {1.0f, 1.0f}, fur, Icon::Circle);
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 0.2f : 0.58f;
    feature(face, side == 0 ? "EyeL" : "EyeR", {x, 0.52f}, {x + 0.22f, 0.88f}, eye, Icon::Circle);
    feature(face, side == 0 ? "PupilL" : "PupilR", {x + 0.08f, 0.62f}, {x + 0.14f, 0.74f}, black,
            Icon::Circle);
  }
  feature(face, "BrowL", {0.18f, 0.88f}, {0.44f, 0.94f}, {0.12f, 0.07f, 0.04f, 1.0f});
  feature(face, "BrowR", {0.56f, 0.88f}, {0.82f, 0.94f}, {0.12f, 0.07f, 0.04f, 1.0f});
  feature(face, "Mouth", {0.14f, 0.12f}, {0.86f, 0.44f}, {0.4f, 0.0f, 0.02f, 1.0f}, Icon::None).cornerRadius =
      60.0f;
  for (int k = 0; k < 8; ++k) {
    const float x = 0.17f + 0.085f * float(k);
    feature(face, ("ToothTop" + std::to_string(k)).c_str(), {x, 0.31f}, {x + 0.06f, 0.44f}, glm::vec4(1.0f),
            Icon::ArrowDown);
    if (k % 2 == 1)
      feature(face, ("ToothLow" + std::to_string(k)).c_str(), {x, 0.12f}, {x + 0.06f, 0.23f}, glm::vec4(1.0f),
              Icon::ArrowUp);
  }
  auto& shout = screamer.add<ScreamerFace>();
  shout.face = *face.get<RectTransform>();
  shout.scream = kit::sound(screamer, "scream", 0.0f);
  screamer.setActive(false);
}

Template storyHud() {
  return {"StoryHud", [](GameObject& root) {
            root.add<RectTransform>();
            // Above the quest panel and the clock: the screamer, a death and the pause cover them.
            kit::canvas(root, 2);
            barGroup(root, "Golod", -60.0f, {0.85f, 0.55f, 0.15f, 1.0f}, 1.0f, "Bumko", "hud.bumko");
            barGroup(root, "Peregolod", -60.0f, {0.85f, 0.2f, 0.2f, 1.0f}, 0.5f, "Bumko is overfed!",
                     "hud.overfed")
                .setActive(false);
            barGroup(root, "Zhazhda", -120.0f, {0.3f, 0.6f, 0.95f, 1.0f}, 1.0f, "Dovan", "hud.dovan");
            rewardButton(root, "AdGolod", -60.0f, true);
            rewardButton(root, "AdZhazhda", -120.0f, false);
            notice(root, "SratText",
                   // Under the needs' bars, clear of the clock and the objective line.
                   {.anchor = {0.0f, 1.0f}, .position = {270.0f, -200.0f}, .size = {440.0f, 70.0f}},
                   "Bumko is on the toilet", "hud.toilet", kit::kSmallestText);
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
            screamer(root);
            placePrefab(root, "DeathScreens", "Deaths");
            placePrefab(root, "DeathPanel", "DeathPanel");
          }};
}

}  // namespace
YOLKA_PREFAB(StoryHud, storyHud);
}  // namespace yolka
