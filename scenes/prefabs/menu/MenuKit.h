#pragma once
// The pieces every menu screen is made of: a canvas at the game's one
// reference resolution, panels, labels that carry a text key, buttons wired to
// a bound operation by name, and the coin counter with its icon.
//
// Screens follow the game's one reference resolution and height match (kit::canvas).

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Value.h"

namespace yolka {

class Button;
class Canvas;
class Component;
class GameObject;
class Runtime;
class Text;

namespace menukit {

inline constexpr glm::vec4 kPanelColor{0.05f, 0.08f, 0.16f, 0.9f};
inline constexpr glm::vec4 kButtonColor{0.16f, 0.32f, 0.62f, 0.95f};
inline constexpr glm::vec4 kTextColor{1.0f};
inline constexpr glm::vec4 kCoinColor{1.0f, 0.8f, 0.2f, 1.0f};

// A screen-covering canvas on o, as every screen of the game has (kit::canvas).
Canvas& canvas(GameObject& o, int sortingOrder = 0);
// A rectangle of size at position (canvas units from the anchor), centred on it.
GameObject& box(Runtime& rt, GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                glm::vec2 anchor = {0.5f, 0.5f});
// A box with a rounded background.
GameObject& panel(Runtime& rt, GameObject& parent, const std::string& name, glm::vec2 position,
                  glm::vec2 size, glm::vec4 color = kPanelColor, glm::vec2 anchor = {0.5f, 0.5f});
// A label filling parent, showing the text of key in the current language.
Text& label(Runtime& rt, GameObject& parent, const std::string& key, float fontSize = 40.0f,
            glm::vec4 color = kTextColor, const std::string& name = "Label");
// A label with a number or other text made at run time (no key; the component writing it owns the text).
Text& valueLabel(Runtime& rt, GameObject& parent, const std::string& name, float fontSize = 40.0f,
                 glm::vec4 color = kTextColor);
// A button with a keyed label; its click calls target.op(args). keys: a key binding ("Escape").
Button& button(Runtime& rt, GameObject& parent, const std::string& name, const std::string& textKey,
               glm::vec2 position, glm::vec2 size, Component& target, const std::string& op,
               std::vector<Value> args = {}, const std::string& keys = {});
// One more operation on a button's click, after those bound so far.
void alsoOnClick(Button& b, Component& target, const std::string& op, std::vector<Value> args = {});
// The coin counter: a coin icon and the balance label (returned).
Text& coins(Runtime& rt, GameObject& parent, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f});

}  // namespace menukit
}  // namespace yolka
