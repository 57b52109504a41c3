// The sandbox HUD: one of everything the interface kit offers, wired the way
// the game's scenes wire theirs.
//   top left     title in Russian and English
//   top centre   a hunger bar that a routine drains and refills, and a round timer
//   right        a hint toggle, a language drop-down and a drain-speed slider
//   bottom left  a joystick that moves the camera (finger, mouse or a controller)
#include "engine/core/Runtime.h"
#include "engine/ui/Binding.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/localization/TextLocalization.h"
#include "scenes/components/CameraStickMover.h"
#include "scenes/components/HudDemo.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {
namespace {

const glm::vec4 kPanel{0.05f, 0.07f, 0.12f, 0.78f};
const glm::vec4 kFrost{0.8f, 0.92f, 1.0f, 1.0f};
const glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.7f};

kit::TextStyle text(float size, TextAlign align, glm::vec4 color = glm::vec4(1.0f)) {
  return {.size = size, .align = align, .color = color, .shadow = kShadow};
}

Template sandboxHud() {
  return {
      "SandboxHud", [](GameObject& hud) {
        kit::canvas(hud);
        HudDemo& demo = hud.add<HudDemo>();

        // Title, top left.
        GameObject& titleBox = kit::node(
            hud, "Title", {.anchor = {0, 1}, .position = {40, -30}, .size = {560, 70}, .pivot = {0, 1}});
        demo.title =
            kit::keyed(kit::label(titleBox, "Label", "", text(44, TextAlign::MiddleLeft)), "sandbox.title");

        // Hunger bar and the round timer, top centre; the frame is frosted so the empty part shows against
        // the sky.
        GameObject& barBack =
            kit::panel(hud, "HungerBar",
                       {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {560, 56}, .pivot = {0.5f, 1}},
                       {0.8f, 0.9f, 1.0f, 0.3f}, 14);
        Image& fill = kit::bar(barBack, "Fill", {0.95f, 0.45f, 0.2f, 1.0f}, {.cornerRadius = 10});
        fill.raycastTarget = false;
        fill.gameObject().get<RectTransform>()->pivot = {0, 0};
        demo.bar = fill;
        demo.barLabel =
            kit::keyed(kit::label(barBack, "Label", "", text(kit::kSmallestText, TextAlign::MiddleCenter)),
                       "sandbox.hunger");

        GameObject& timerObj = kit::panel(
            hud, "Timer", {.anchor = {0.5f, 1}, .position = {340, -30}, .size = {76, 76}, .pivot = {0.5f, 1}},
            kFrost);
        Image& timer = *timerObj.get<Image>();
        timer.icon = Icon::Ring;
        timer.fillMethod = FillMethod::Radial360;
        timer.fillOrigin = 2;
        timer.raycastTarget = false;
        demo.timer = timer;

        // Controls, right side.
        GameObject& side = kit::panel(
            hud, "Controls", {.anchor = {1, 1}, .position = {-40, -140}, .size = {520, 400}, .pivot = {1, 1}},
            kPanel, 20);
        Button& toggle = kit::button(
            side, "HintButton",
            {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {470, 90}, .pivot = {0.5f, 1}}, "",
            {.color = {0.2f, 0.42f, 0.75f, 1.0f},
             .cornerRadius = 18,
             .text = text(36, TextAlign::MiddleCenter),
             .keys = "H"},
            &demo, "toggleHint");
        kit::keyed(toggle, "sandbox.hint.hide");
        demo.toggleLabel = *toggle.gameObject().transform().find("Label")->gameObject().get<Text>();

        GameObject& lang =
            kit::node(side, "Language",
                      {.anchor = {0.5f, 1}, .position = {0, -140}, .size = {470, 76}, .pivot = {0.5f, 1}});
        Dropdown& dropdown = lang.add<Dropdown>();
        dropdown.options = {"Русский", "English"};
        lang.add<DropdownLocalization>().keys = {"menu.lang.ru", "menu.lang.en"};
        bindOperation(dropdown.onValueChanged, demo, "setLanguage");

        GameObject& speedText =
            kit::node(side, "SpeedLabel",
                      {.anchor = {0.5f, 1}, .position = {0, -250}, .size = {470, 50}, .pivot = {0.5f, 1}});
        kit::keyed(kit::label(speedText, "Caption", "Скорость голода",
                              text(kit::kSmallestText, TextAlign::MiddleLeft, kFrost)),
                   "sandbox.speed");
        demo.speedLabel =
            kit::label(speedText, "Label", "", text(kit::kSmallestText, TextAlign::MiddleRight, kFrost));
        GameObject& speed =
            kit::node(side, "Speed",
                      {.anchor = {0.5f, 1}, .position = {0, -310}, .size = {470, 60}, .pivot = {0.5f, 1}});
        Slider& slider = speed.add<Slider>();
        slider.minValue = 0.02f;
        slider.maxValue = 0.5f;
        slider.setValueWithoutNotify(demo.drainPerSecond);
        bindOperation(slider.onValueChanged, demo, "setDrainSpeed");

        // The hint card the button shows and hides.
        GameObject& hint =
            kit::panel(hud, "Hint", {.anchor = {0.5f, 0.5f}, .position = {0, 60}, .size = {760, 200}},
                       {0.1f, 0.12f, 0.2f, 0.9f}, 24);
        demo.hintText =
            kit::keyed(kit::label(hint, "Label", "", text(36, TextAlign::MiddleCenter)), "sandbox.hint");
        demo.hint = hint;

        // The joystick, bottom left: dark, to stand out on snow; a full controller push reaches the rim.
        OnScreenStick& stick =
            kit::stick(hud, "MoveStick", {.anchor = {0, 0}, .position = {260, 260}, .size = {300, 300}},
                       120.0f, {0.08f, 0.12f, 0.25f, 0.55f}, {0.1f, 0.16f, 0.3f, 0.8f}, 120.0f);
        // The desktop's free camera already walks on WASD; a controller's stick works this one.
        stick.gameObject().add<ControlBinding>().stick = "LeftStick";
        GameObject& caption =
            kit::node(stick.gameObject(), "Caption",
                      {.anchor = {0.5f, 1}, .position = {0, 10}, .size = {420, 50}, .pivot = {0.5f, 0}});
        kit::keyed(kit::label(caption, "Label", "Идти", text(kit::kSmallestText, TextAlign::MiddleCenter)),
                   "sandbox.walk");

        hud.add<CameraStickMover>().stick = stick;
      }};
}

}  // namespace
YOLKA_PREFAB(SandboxHud, sandboxHud);
}  // namespace yolka
