// The sandbox HUD: one of everything the interface toolkit offers, wired the way
// the game's scenes wire theirs (controls bound to operations by name).
//   top left     title in Russian and English
//   top centre   a hunger bar that a routine drains and refills, and a round timer
//   right        a hint toggle, a language drop-down and a drain-speed slider
//   bottom left  a joystick that moves the camera (finger, mouse or a controller)

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Shared.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "scenes/sandbox/SandboxParts.h"

namespace yolka::sandbox {

// Drains the bar from a routine, refills it when empty, and switches the labels' language.
class HudDemo : public Component {
  YOLKA_COMPONENT(HudDemo)
 public:
  Ref<Image> bar;
  Ref<Image> timer;
  Ref<Text> barLabel;
  Ref<Text> title;
  Ref<Text> hintText;
  Ref<Text> toggleLabel;
  Ref<Text> speedLabel;
  Ref<GameObject> hint;
  float drainPerSecond = 0.1f;
  int language = 0;  // 0 Russian, 1 English

  void start() override {
    apply();
    startRoutine(drain());
  }

  void toggleHint() {
    hint->setActive(!hint->activeSelf());
    apply();
  }
  void setDrainSpeed(float perSecond) {
    drainPerSecond = perSecond;
    apply();
  }
  void setLanguage(int index) {
    language = index == 1 ? 1 : 0;
    apply();
  }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("bar", bar);
    v.field("timer", timer);
    v.field("hint", hint);
    v.field("drainPerSecond", drainPerSecond);
    v.field("language", language);
    v.op("toggleHint", this, &HudDemo::toggleHint);
    v.op("setDrainSpeed", this, &HudDemo::setDrainSpeed);
    v.op("setLanguage", this, &HudDemo::setLanguage);
  }

 private:
  static constexpr float kTick = 0.1f;

  Routine drain() {
    while (true) {
      co_await wait(kTick);
      bar->addFill(-drainPerSecond * kTick);
      if (bar->fill() == 0.0f) bar->setFill(1.0f);  // a fed creature, over and over
      timer->setFill(timer->fill() - kTick / 10.0f);
      if (timer->fill() == 0.0f) timer->setFill(1.0f);
    }
  }

  void apply() {
    const bool ru = language == 0;
    title->text = ru ? "Ёлка — песочница" : "Yolka — sandbox";
    barLabel->text = ru ? "Голод Бумко" : "Bumko's hunger";
    const bool shown = hint->activeSelf();
    toggleLabel->text =
        ru ? (shown ? "Скрыть подсказку" : "Показать подсказку") : (shown ? "Hide hint" : "Show hint");
    hintText->text = ru ? "Подсказка №1 — тяните джойстик слева, чтобы идти… Клавиша H прячет подсказку."
                        : "Hint #1 — drag the stick on the left to walk… The H key hides this hint.";
    char speed[64];
    std::snprintf(speed, sizeof speed, ru ? "Скорость голода: %.2f/с" : "Hunger speed: %.2f/s",
                  drainPerSecond);
    speedLabel->text = speed;
  }
};

// Walks the main camera over the ground by the stick, in the camera's own heading.
class CameraStickMover : public Component {
  YOLKA_COMPONENT(CameraStickMover)
 public:
  Ref<OnScreenStick> stick;
  float speed = 4.0f;  // metres per second at full push

  void update() override {
    const glm::vec2 v = stick->value();
    if (v == glm::vec2(0.0f)) return;
    GameObject* cam = runtime().findWithTag("MainCamera");
    if (!cam) return;
    Transform& t = cam->transform();
    glm::vec3 forward = t.forward(), right = t.right();
    forward.y = right.y = 0.0f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    t.setPosition(t.position() + (right * v.x + forward * v.y) * speed * gameTime().deltaTime);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("stick", stick);
    v.field("speed", speed);
  }
};

namespace {

const glm::vec4 kPanel{0.05f, 0.07f, 0.12f, 0.78f};
const glm::vec4 kFrost{0.8f, 0.92f, 1.0f, 1.0f};

GameObject& node(Runtime& rt, const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                 glm::vec2 position, glm::vec2 size) {
  GameObject& o = rt.createObject(name, &parent.transform());
  auto& r = o.add<RectTransform>();
  r.anchor(anchor);
  r.pivot = pivot;
  r.at(position, size);
  return o;
}

Text& label(Runtime& rt, const char* name, GameObject& parent, float size, TextAlign align, glm::vec4 color) {
  GameObject& o = rt.createObject(name, &parent.transform());
  o.add<RectTransform>().stretch();
  Text& t = o.add<Text>();
  t.fontSize = size;
  t.alignment = align;
  t.color = color;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  return t;
}

Image& image(GameObject& o, glm::vec4 color, float cornerRadius = 0.0f) {
  Image& i = o.add<Image>();
  i.color = color;
  i.cornerRadius = cornerRadius;
  return i;
}

}  // namespace

void addHud(Runtime& rt) {
  GameObject& hud = rt.createObject("HUD");
  Canvas& canvas = hud.add<Canvas>();
  canvas.referenceResolution = {1920.0f, 1080.0f};
  canvas.matchWidthOrHeight = 0.5f;
  HudDemo& demo = hud.add<HudDemo>();

  // Title, top left.
  GameObject& titleBox = node(rt, "Title", hud, {0, 1}, {0, 1}, {40, -30}, {560, 70});
  demo.title = label(rt, "Label", titleBox, 44, TextAlign::MiddleLeft, glm::vec4(1.0f));

  // Hunger bar and the round timer, top centre.
  GameObject& barBack = node(rt, "HungerBar", hud, {0.5f, 1}, {0.5f, 1}, {0, -40}, {560, 56});
  image(barBack, {0.8f, 0.9f, 1.0f, 0.3f}, 14);  // frosted, so the empty part shows against the sky
  GameObject& fill = node(rt, "Fill", barBack, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  fill.get<RectTransform>()->stretch({6, 6});
  Image& barFill = image(fill, {0.95f, 0.45f, 0.2f, 1.0f}, 10);
  barFill.raycastTarget = false;
  demo.bar = barFill;
  demo.barLabel = label(rt, "Label", barBack, 32, TextAlign::MiddleCenter, glm::vec4(1.0f));

  GameObject& timerObj = node(rt, "Timer", hud, {0.5f, 1}, {0.5f, 1}, {340, -30}, {76, 76});
  Image& timer = image(timerObj, kFrost);
  timer.icon = Icon::Ring;
  timer.fillMethod = FillMethod::Radial360;
  timer.fillOrigin = 2;
  timer.raycastTarget = false;
  demo.timer = timer;

  // Controls, right side.
  GameObject& side = node(rt, "Controls", hud, {1, 1}, {1, 1}, {-40, -140}, {520, 400});
  image(side, kPanel, 20);

  GameObject& toggle = node(rt, "HintButton", side, {0.5f, 1}, {0.5f, 1}, {0, -24}, {470, 90});
  image(toggle, {0.2f, 0.42f, 0.75f, 1.0f}, 18);
  Button& toggleButton = toggle.add<Button>();
  toggle.add<ControlBinding>().keys = "H";
  bindOperation(toggleButton.onClick, demo, "toggleHint");
  demo.toggleLabel = label(rt, "Label", toggle, 36, TextAlign::MiddleCenter, glm::vec4(1.0f));

  GameObject& lang = node(rt, "Language", side, {0.5f, 1}, {0.5f, 1}, {0, -140}, {470, 76});
  Dropdown& dropdown = lang.add<Dropdown>();
  dropdown.options = {"Русский", "English"};
  bindOperation(dropdown.onValueChanged, demo, "setLanguage");

  GameObject& speedText = node(rt, "SpeedLabel", side, {0.5f, 1}, {0.5f, 1}, {0, -250}, {470, 50});
  demo.speedLabel = label(rt, "Label", speedText, 32, TextAlign::MiddleLeft, kFrost);
  GameObject& speed = node(rt, "Speed", side, {0.5f, 1}, {0.5f, 1}, {0, -310}, {470, 60});
  Slider& slider = speed.add<Slider>();
  slider.minValue = 0.02f;
  slider.maxValue = 0.5f;
  slider.setValueWithoutNotify(demo.drainPerSecond);
  bindOperation(slider.onValueChanged, demo, "setDrainSpeed");

  // The hint card the button shows and hides.
  GameObject& hint = node(rt, "Hint", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {760, 200});
  image(hint, {0.1f, 0.12f, 0.2f, 0.9f}, 24);
  demo.hintText = label(rt, "Label", hint, 36, TextAlign::MiddleCenter, glm::vec4(1.0f));
  demo.hintText->raycastTarget = false;
  demo.hint = hint;

  // The joystick, bottom left: a ring with a knob.
  GameObject& stickObj = node(rt, "MoveStick", hud, {0, 0}, {0.5f, 0.5f}, {260, 260}, {300, 300});
  Image& base = image(stickObj, {0.08f, 0.12f, 0.25f, 0.55f});  // dark, to stand out on snow
  base.icon = Icon::Ring;
  OnScreenStick& stick = stickObj.add<OnScreenStick>();
  stick.movementRange = 120.0f;  // 0.4 of its size: a full controller push reaches the rim
  // The desktop's free camera already walks on WASD; a controller's stick works this one.
  stickObj.add<ControlBinding>().stick = "LeftStick";
  GameObject& knob = node(rt, "Knob", stickObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  Image& knobImage = image(knob, {0.1f, 0.16f, 0.3f, 0.8f});
  knobImage.icon = Icon::Circle;
  knobImage.raycastTarget = false;
  stick.knob = *knob.get<RectTransform>();
  GameObject& stickText = node(rt, "Caption", stickObj, {0.5f, 1}, {0.5f, 0}, {0, 10}, {420, 50});
  label(rt, "Label", stickText, 30, TextAlign::MiddleCenter, glm::vec4(1.0f)).text = "Идти / Walk";

  hud.add<CameraStickMover>().stick = stick;
}

}  // namespace yolka::sandbox
