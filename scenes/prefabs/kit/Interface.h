#pragma once
// The interface kit every prefab builds its screens with. One argument order
// throughout: parent, name, where (a Box), then what it looks like.
//
//   GameObject& hud = kit::canvas(root);
//   GameObject& card = kit::panel(hud, "Hint", {.anchor = {0.5f, 0.5f}, .size = {760, 200}}, kPanel);
//   kit::label(card, "Label", "Hello", {.size = 48});
//   kit::button(hud, "Pause", {.anchor = {1, 1}, .position = {-90, -160}, .size = {110, 110}}, "II", {},
//               pauseMenu, "pauseOn");
//
// Buttons call one bound operation of one target (Button.target / .operation);
// a button whose target lives in another prefab is linked in the layout:
//   link /HUD/PauseButton@Button.target /Menus@PauseMenu

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

// Where an element sits in its parent: an anchor point, the offset of its pivot from it, a size.
struct Box {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f};
};

struct TextStyle {
  float size = 36.0f;
  TextAlign align = TextAlign::MiddleCenter;
  glm::vec4 color{1.0f};
  glm::vec4 shadow{0.0f};  // alpha 0: no shadow
};

struct BarStyle {
  float fill = 1.0f;
  glm::vec2 inset{6.0f};  // the frame left round the fill
  float cornerRadius = 0.0f;
};

struct ButtonStyle {
  glm::vec4 color{0.2f, 0.3f, 0.45f, 0.9f};
  float cornerRadius = 0.0f;
  TextStyle text{};
  const char* keys = nullptr;  // keyboard keys that press it too ("Enter", "H")
};

// A screen-space canvas on root (1920 x 1080 reference, matched half by width, half by height).
GameObject& canvas(GameObject& root);
// An element with only a rectangle: a group for others.
GameObject& node(GameObject& parent, std::string name, const Box& box);
// An element that fills its parent, less an inset.
GameObject& stretched(GameObject& parent, std::string name, glm::vec2 inset = glm::vec2(0.0f));
// A coloured rectangle.
GameObject& panel(GameObject& parent, std::string name, const Box& box, glm::vec4 color,
                  float cornerRadius = 0.0f);
// A text filling its parent.
Text& label(GameObject& parent, std::string name, std::string text, const TextStyle& style = {});
// A horizontal fill inside its parent's frame; returns the fill.
Image& bar(GameObject& parent, std::string name, glm::vec4 color, const BarStyle& style = {});
// A panel with a "Label" child that calls target.operation when clicked. target may be null: the layout links
// it.
Button& button(GameObject& parent, std::string name, const Box& box, std::string text,
               const ButtonStyle& style, Component* target, std::string operation);
// A joystick: a ring with a knob that moves up to range canvas units.
OnScreenStick& stick(GameObject& parent, std::string name, const Box& box, float range, glm::vec4 ringColor,
                     glm::vec4 knobColor, float knobSize);

}  // namespace kit
}  // namespace yolka
