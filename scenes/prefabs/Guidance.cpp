// What teaches a newcomer the game: the objective line with its own marker and
// the hint box (ObjectiveLine: the entries are the layouts' FILE.objectives),
// and the how-to-play card (HowToCard), shown on a store's first story start.
// The layout links the marker to the player and the camera.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/FreesCursor.h"
#include "game/household/Waypoint.h"
#include "game/village/HowToPlay.h"
#include "game/village/Objectives.h"
#include "scenes/LayoutLoader.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Colors.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

constexpr glm::vec4 kMarkerYellow{1.0f, 0.85f, 0.2f, 1.0f};
constexpr glm::vec4 kLineBack{0.04f, 0.07f, 0.14f, 0.82f};
constexpr glm::vec4 kHintBack{0.42f, 0.24f, 0.04f, 0.9f};
constexpr float kCorner = 18.0f;

Template objectiveLine() {
  return {
      "ObjectiveLine", [](GameObject& root) {
        GameObject& c = kit::canvas(root, 1, {.match = 0.5f, .child = "Hud"});
        auto& goals = root.add<Objectives>();
        goals.file = "village.objectives";
        goals.folder = layoutDirectory().string();

        // In the middle of the top, below the clock and the stove's bars: the next thing
        // to do, with the marker's arrow before it so the two are read as one.
        GameObject& panel =
            kit::panel(c, "Objective", kit::at({0.5f, 1.0f}, {0.0f, -365.0f}, {1000.0f, 90.0f}), kLineBack,
                       kCorner, false);
        GameObject& arrow = kit::node(panel, "Arrow", kit::at({0.0f, 0.5f}, {44.0f, 0.0f}, {44.0f, 44.0f}));
        kit::image(arrow, kMarkerYellow, Icon::ArrowDown, 0.0f, false);
        GameObject& words = kit::node(panel, "Line", kit::at({0.5f, 0.5f}, {36.0f, 0.0f}, {900.0f, 84.0f}));
        goals.line = kit::keyed(
            kit::label(words, "Label", "", kit::hudText(kit::kSmallestText, {1.0f, 0.95f, 0.75f, 1.0f})),
            "guide.stones");
        goals.panel = panel;
        panel.setActive(false);

        // Low in the middle, between the sticks and under the player's own hint box: a hint
        // comes and goes there, narrow enough to stay clear of THROW and RUN.
        GameObject& hint = kit::panel(c, "Hint", kit::at({0.5f, 0.0f}, {0.0f, 240.0f}, {600.0f, 88.0f}),
                                      kHintBack, kCorner, false);
        goals.hintText =
            kit::keyed(kit::label(hint, "Label", "", kit::hudText(kit::kSmallestText)), "hint.stone");
        goals.hintBox = hint;
        hint.setActive(false);

        // The marker: an arrow over the target with its distance below it.
        GameObject& marker = kit::child(c, "Marker");
        marker.add<RectTransform>().at({0.0f, 0.0f}, {60.0f, 60.0f});
        Image& icon = marker.add<Image>();
        icon.icon = Icon::ArrowDown;
        icon.color = kMarkerYellow;
        icon.raycastTarget = false;
        marker.add<CanvasGroup>();
        GameObject& distance = kit::child(marker, "Distance");
        distance.add<RectTransform>().anchor({0.5f, 0.0f}).at({0.0f, -24.0f}, {160.0f, 36.0f});
        Text& d = distance.add<Text>();
        d.fontSize = 26.0f;
        d.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
        goals.marker = marker.add<Waypoint>();
      }};
}

// A part of a picture, spanning fractions of its frame.
Image& part(GameObject& frame, const char* name, glm::vec2 from, glm::vec2 to, glm::vec4 color,
            Icon icon = Icon::Circle) {
  GameObject& o = kit::node(frame, name, {});
  auto& r = *o.get<RectTransform>();
  r.anchorMin = from;
  r.anchorMax = to;
  r.sizeDelta = glm::vec2(0.0f);
  return kit::image(o, color, icon, 0.0f, false);
}

// Bumko's round furry face: small eyes and a mouth of teeth.
void bumkoFace(GameObject& f, glm::vec2 at, float size) {
  const glm::vec4 fur{0.45f, 0.28f, 0.16f, 1.0f}, eye{1.0f, 0.9f, 0.35f, 1.0f};
  part(f, "Bumko", at, at + size, fur);
  part(f, "EyeL", at + glm::vec2(0.2f, 0.55f) * size, at + glm::vec2(0.42f, 0.77f) * size, eye);
  part(f, "EyeR", at + glm::vec2(0.58f, 0.55f) * size, at + glm::vec2(0.8f, 0.77f) * size, eye);
  part(f, "Mouth", at + glm::vec2(0.22f, 0.18f) * size, at + glm::vec2(0.78f, 0.38f) * size,
       {0.35f, 0.0f, 0.02f, 1.0f}, Icon::None)
      .cornerRadius = 10.0f;
}

// One row of the card: a picture on the left, its line on the right.
GameObject& row(GameObject& card, const char* name, float y, const char* text, const char* key) {
  GameObject& r = kit::node(card, name, kit::at({0.5f, 1.0f}, {0.0f, y}, {1320.0f, 150.0f}));
  GameObject& frame = kit::panel(r, "Picture", kit::at({0.0f, 0.5f}, {75.0f, 0.0f}, {150.0f, 150.0f}),
                                 {0.1f, 0.16f, 0.3f, 1.0f}, kCorner, false);
  GameObject& words = kit::node(r, "Words", kit::at({0.0f, 0.5f}, {740.0f, 0.0f}, {1120.0f, 150.0f}));
  kit::keyed(kit::label(words, "Label", text,
                        {.size = 38.0f,
                         .align = TextAlign::MiddleLeft,
                         .shadow = {0.0f, 0.0f, 0.0f, 0.7f},
                         .raycastTarget = false}),
             key);
  return frame;
}

Template howToCard() {
  return {
      "HowToCard", [](GameObject& root) {
        auto& how = root.add<HowToPlay>();
        // Above every other screen of the night.
        GameObject& c = kit::canvas(root, 20, {.match = 0.5f, .child = "Card"});
        // The whole screen takes the tap that closes it, and dims the night behind.
        GameObject& shade = kit::panel(c, "Shade", {}, {0.0f, 0.0f, 0.0f, 0.6f});
        shade.get<RectTransform>()->stretch();
        Button& close = shade.add<Button>();
        close.target = how;
        close.operation = "Close";
        GameObject& card = kit::panel(shade, "Card", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 1000.0f}),
                                      {0.05f, 0.08f, 0.16f, 0.96f}, 28.0f, false);
        kit::keyed(
            kit::label(kit::node(card, "Title", kit::at({0.5f, 1.0f}, {0.0f, -70.0f}, {1300.0f, 90.0f})),
                       "Label", "How to play", kit::hudText(64.0f, kMarkerYellow)),
            "howto.title");
        const glm::vec4 stone{0.62f, 0.62f, 0.66f, 1.0f}, pie{0.92f, 0.62f, 0.25f, 1.0f};
        const glm::vec4 ghost{0.85f, 0.92f, 1.0f, 0.8f}, tea{0.4f, 0.7f, 1.0f, 1.0f};
        const glm::vec4 fire{1.0f, 0.55f, 0.1f, 1.0f}, iron{0.2f, 0.2f, 0.24f, 1.0f};
        const glm::vec4 wood{0.45f, 0.29f, 0.16f, 1.0f};

        GameObject& p1 = row(card, "Bumko", -220.0f,
                             "Bumko chases you. Throw stones at him to knock him down (F / THROW), "
                             "and pies to feed him.",
                             "howto.bumko");
        bumkoFace(p1, {0.08f, 0.3f}, 0.6f);
        part(p1, "Stone", {0.66f, 0.12f}, {0.9f, 0.36f}, stone);
        part(p1, "Pie", {0.62f, 0.62f}, {0.92f, 0.82f}, pie);

        GameObject& p2 = row(card, "Dovan", -390.0f,
                             "Dovan the ghost is thirsty: fill the kettle at the well, boil it on the stove "
                             "and throw him mugs of tea.",
                             "howto.dovan");
        part(p2, "Dovan", {0.12f, 0.3f}, {0.62f, 0.9f}, ghost);
        part(p2, "Tail", {0.22f, 0.08f}, {0.5f, 0.4f}, ghost, Icon::ArrowDown);
        part(p2, "EyeL", {0.24f, 0.6f}, {0.34f, 0.72f}, {0.3f, 0.9f, 1.0f, 1.0f});
        part(p2, "EyeR", {0.4f, 0.6f}, {0.5f, 0.72f}, {0.3f, 0.9f, 1.0f, 1.0f});
        part(p2, "Mug", {0.66f, 0.14f}, {0.9f, 0.42f}, tea, Icon::None).cornerRadius = 6.0f;

        GameObject& p3 = row(card, "Stove", -560.0f,
                             "Keep the stove burning: it bakes the pies from flour and boils the tea. "
                             "Chop logs at the block for firewood.",
                             "howto.stove");
        part(p3, "Oven", {0.14f, 0.1f}, {0.86f, 0.8f}, iron, Icon::None).cornerRadius = 8.0f;
        part(p3, "Fire", {0.32f, 0.18f}, {0.68f, 0.54f}, fire);
        part(p3, "Log", {0.1f, 0.04f}, {0.9f, 0.16f}, wood, Icon::None).cornerRadius = 6.0f;

        GameObject& p4 = row(card, "Gate", -730.0f,
                             "Follow the yellow arrow and the line under the clock: finish the tasks, "
                             "get the key from the deer and leave by the gate.",
                             "howto.gate");
        part(p4, "Arrow", {0.3f, 0.42f}, {0.7f, 0.9f}, kMarkerYellow, Icon::ArrowDown);
        part(p4, "Star", {0.3f, 0.06f}, {0.7f, 0.4f}, kMarkerYellow, Icon::Star);

        kit::keyed(
            kit::label(kit::node(card, "Keys", kit::at({0.5f, 0.0f}, {0.0f, 160.0f}, {1300.0f, 80.0f})),
                       "Label", "WASD walk · mouse looks · Shift runs · Space jumps · E uses · 1-8 pick",
                       kit::hudText(kit::kSmallestText, {0.75f, 0.8f, 0.9f, 1.0f})),
            "howto.keys");
        kit::keyed(
            kit::label(kit::node(card, "Close", kit::at({0.5f, 0.0f}, {0.0f, 70.0f}, {1300.0f, 70.0f})),
                       "Label", "Tap or press any key to play", kit::hudText(44.0f, kMarkerYellow)),
            "howto.close");
        how.card = shade;
        shade.setActive(false);
      }};
}

}  // namespace
YOLKA_PREFAB(ObjectiveLine, objectiveLine);
YOLKA_PREFAB(HowToCard, howToCard);
}  // namespace yolka
