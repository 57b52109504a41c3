// Build index 0: the title screen. Until the full menus of the village are
// built, it leads to the scenes that can be played: a story night and the
// sandbox village; every exit button in the game comes back here.

#include "engine/core/Runtime.h"
#include "engine/os/Os.h"
#include "engine/render/Camera.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "scenes/menu/TitleMenu.h"

namespace yolka {

// The title screen's buttons.
class TitleMenu : public Component {
  YOLKA_COMPONENT(TitleMenu)
 public:
  void openStoryNight() { runtime().scenes().load("story-test"); }
  void openSandbox() { runtime().scenes().load("sandbox"); }
  void quitGame() { quit(); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("openStoryNight", this, &TitleMenu::openStoryNight);
    v.op("openSandbox", this, &TitleMenu::openSandbox);
    v.op("quitGame", this, &TitleMenu::quitGame);
  }
};

namespace menu {
namespace {

// Anchor and pivot are both central, so position is the offset from the parent's centre to the
// box's centre, with y upwards.
GameObject& box(Runtime& rt, const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
  GameObject& o = rt.createObject(name, &parent.transform());
  auto& r = o.add<RectTransform>();
  r.anchor({0.5f, 0.5f});
  r.pivot = {0.5f, 0.5f};
  r.at(position, size);
  return o;
}

// The label fills its parent and ignores raycasts, so a click on the words reaches the button's
// image behind them.
Text& label(Runtime& rt, GameObject& parent, const char* text, float size, glm::vec4 color) {
  GameObject& o = rt.createObject("Label", &parent.transform());
  o.add<RectTransform>().stretch();
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = TextAlign::MiddleCenter;
  t.color = color;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  t.raycastTarget = false;
  return t;
}

// The operation is looked up by name, so it must match one registered in TitleMenu::reflect; the
// compiler won't catch a mismatch. The key is a second way to press the same button.
void button(Runtime& rt, GameObject& parent, const char* name, float y, const char* text, const char* key,
            TitleMenu& menu, const char* operation) {
  GameObject& o = box(rt, name, parent, {0.0f, y}, {620.0f, 110.0f});
  Image& back = o.add<Image>();
  back.color = {0.16f, 0.32f, 0.62f, 0.92f};
  back.cornerRadius = 22.0f;
  Button& b = o.add<Button>();
  bindOperation(b.onClick, menu, operation);
  o.add<ControlBinding>().keys = key;
  label(rt, o, text, 40.0f, glm::vec4(1.0f));
}

}  // namespace

void build(Runtime& rt) {
  GameObject& eye = rt.createObject("Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0.0f, 1.7f, 0.0f});
  eye.transform().setEulerAngles({-8.0f, 0.0f, 0.0f});  // a little up, into the stars
  eye.add<Camera>().farClipPlane = 300.0f;

  GameObject& root = rt.createObject("MainMenu");
  Canvas& canvas = root.add<Canvas>();
  // Positions and sizes below are in units of a 1920 by 1080 screen. A match of 0.5 weighs width
  // and height equally when the real screen has another shape.
  canvas.referenceResolution = {1920.0f, 1080.0f};
  canvas.matchWidthOrHeight = 0.5f;
  // Added before the buttons, because each of them binds its click to this component.
  TitleMenu& menu = root.add<TitleMenu>();

  GameObject& title = box(rt, "Title", root, {0.0f, 300.0f}, {1200.0f, 200.0f});
  label(rt, title, "Ёлка", 150.0f, {0.85f, 0.93f, 1.0f, 1.0f});
  GameObject& subtitle = box(rt, "Subtitle", root, {0.0f, 175.0f}, {1400.0f, 60.0f});
  label(rt, subtitle, "Новогодняя ночь в деревне — New Year's night in the village", 36.0f,
        {0.7f, 0.8f, 0.95f, 1.0f});

  // Buttons are 110 high and placed 140 apart, at y 20, -120 and -260, which leaves 30 between
  // them. A fourth would go at -400, still above the reference screen's lower edge at -540.
  button(rt, root, "StoryNight", 20.0f, "Ночь  ·  Story night", "Enter", menu, "openStoryNight");
  button(rt, root, "Sandbox", -120.0f, "Деревня  ·  Sandbox", "S", menu, "openSandbox");
  button(rt, root, "Exit", -260.0f, "Выход  ·  Exit", "Escape", menu, "quitGame");
}

}  // namespace menu
}  // namespace yolka
