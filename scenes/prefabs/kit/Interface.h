#pragma once
// The interface kit every prefab builds its screens with. One argument order
// throughout: parent, name, where (a Box), then what it looks like.
//
//   GameObject& hud = kit::canvas(root);
//   GameObject& card = kit::panel(hud, "Hint", {.anchor = {0.5f, 0.5f}, .size = {760, 200}}, kPanel);
//   kit::label(card, "Label", "Hello", {.size = 48});
//   kit::button(hud, "Pause", {.anchor = {1, 1}, .position = {-90, -160}, .size = {110, 110}}, "II", {},
//               pauseMenu, "pauseOn");
//   kit::button(main, "Shop", box, "", kit::kMenuButton, screens, "open", Value::string("Shop"));
//
// Buttons are wired one way: a click calls one bound operation of one target
// (Button.target / .operation / .argument), then any further calls added with
// kit::alsoCall (Button.then). A button whose target lives in another prefab is
// linked in the layout, and one left empty logs what to link when clicked:
//   link /HUD/PauseButton@Button.target /Menus@PauseMenu

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Value.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"

namespace yolka {

class Component;
class GameObject;

namespace kit {

inline constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};
inline constexpr float kMatchHeight = 1.0f;
// The smallest text size on any screen, in canvas units.
inline constexpr float kSmallestText = 34.0f;

// Where an element sits in its parent: an anchor point, the offset of its pivot from it, a size.
struct Box {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};
// A box at pos from anchor, centred there.
inline constexpr Box at(glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  return {.anchor = anchor, .position = pos, .size = size};
}

struct CanvasStyle {
  float match = kMatchHeight;   // 1: matched by height; 0.5: half by width, half by height
  const char* child = nullptr;  // a name: the canvas is a new child of root by that name, with a rectangle
};

struct TextStyle {
  float size = 36.0f;
  TextAlign align = TextAlign::MiddleCenter;
  glm::vec4 color{1.0f};
  glm::vec4 shadow{0.0f};     // alpha 0: no shadow
  glm::vec2 inset{0.0f};      // the margin left round the text inside its parent
  bool raycastTarget = true;  // false: touches pass through to what lies under it
};

struct BarStyle {
  float fill = 1.0f;
  glm::vec2 inset{6.0f};  // the frame left round the fill
  float cornerRadius = 0.0f;
  bool raycastTarget = true;  // false: touches pass through to what lies under it
};

struct ButtonStyle {
  glm::vec4 color{0.2f, 0.3f, 0.45f, 0.9f};
  float cornerRadius = 0.0f;
  TextStyle text{};
  const char* keys = nullptr;  // keyboard keys that press it too ("Enter", "H")
};

// The menu screens' look: dark rounded cards, blue buttons, shadowed text, gold coins.
inline constexpr glm::vec4 kMenuPanelColor{0.05f, 0.08f, 0.16f, 0.9f};
inline constexpr glm::vec4 kMenuButtonColor{0.16f, 0.32f, 0.62f, 0.95f};
inline constexpr glm::vec4 kCoinColor{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr float kMenuCorner = 24.0f;
inline constexpr TextStyle kMenuText{
    .size = 40.0f, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}, .inset = {8.0f, 4.0f}};
inline constexpr ButtonStyle kMenuButton{
    .color = kMenuButtonColor, .cornerRadius = kMenuCorner, .text = kMenuText};
// The in-game overlays' text: shadowed, so it reads over snow and sky, and touches pass through it.
inline constexpr TextStyle hudText(float size, glm::vec4 color = glm::vec4(1.0f)) {
  return {.size = size, .color = color, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}, .raycastTarget = false};
}

// A screen-space canvas on root. Every screen of the game is laid out for one
// reference resolution, 1920 x 1080, and matched by height: a landscape phone
// from 854x480 to 2400x1080 always sees 1080 units top to bottom (text of 34
// units is 15 px at 854x480) and 1920 or more across; keep what matters within
// the middle 1440 for a 4:3 window.
// sortingOrder: higher canvases draw on top and take pointers first.
// Returns the object that holds the canvas: root, or the new child the style names.
//   GameObject& hud = kit::canvas(root, 0, {.match = 0.5f, .child = "Hud"});
GameObject& canvas(GameObject& root, int sortingOrder = 0, const CanvasStyle& style = {});
// An element with only a rectangle: a group for others.
GameObject& node(GameObject& parent, std::string name, const Box& box);
// An element that fills its parent, less an inset.
GameObject& stretched(GameObject& parent, std::string name, glm::vec2 inset = glm::vec2(0.0f));
// Paints o (an element made with node) with a colour, an icon and rounded corners.
// raycastTarget false: touches pass through it to what lies under it.
Image& image(GameObject& o, glm::vec4 color, Icon icon = Icon::None, float cornerRadius = 0.0f,
             bool raycastTarget = true);
// A coloured rectangle.
GameObject& panel(GameObject& parent, std::string name, const Box& box, glm::vec4 color,
                  float cornerRadius = 0.0f, bool raycastTarget = true);
// A text filling its parent.
Text& label(GameObject& parent, std::string name, std::string text, const TextStyle& style = {});
// Gives a label (or a button's "Label") a text key: the label then shows that
// key's text in the current language (assets/text/en.txt, ru.txt), and the
// text it was made with is only what shows without the localization service.
//   kit::keyed(kit::label(card, "Label", "Pause", {.size = 56}), "pause.title");
Text& keyed(Text& label, std::string key);
Button& keyed(Button& button, std::string key);
// The same for the label of a panel (its child "Label").
GameObject& keyed(GameObject& withLabel, std::string key);
// A horizontal fill inside its parent's frame; returns the fill.
Image& bar(GameObject& parent, std::string name, glm::vec4 color, const BarStyle& style = {});
// A panel with a "Label" child that calls target.operation(argument) when clicked (no argument when it
// is none). target may be null: the layout links it.
Button& button(GameObject& parent, std::string name, const Box& box, std::string text,
               const ButtonStyle& style, Component* target, std::string operation, Value argument = {});
// One more call on a button's click, after those it makes so far.
Button& alsoCall(Button& button, Component& target, std::string operation, Value argument = {});
// A joystick: a ring with a knob that moves up to range canvas units.
OnScreenStick& stick(GameObject& parent, std::string name, const Box& box, float range, glm::vec4 ringColor,
                     glm::vec4 knobColor, float knobSize);

}  // namespace kit
}  // namespace yolka
