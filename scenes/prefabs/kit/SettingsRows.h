#pragma once
// The rows of the player's settings that the menu's settings screen and the
// pause panel share: a caption on the left, its slider or toggle on the right,
// one row under the other.
//
//   GameOptions& o = kit::settingsRows(card, {.centre = {300, 180}, .width = 760, .sensitivity = true});

#include <glm/vec2.hpp>

namespace yolka {

class GameObject;
class GameOptions;

namespace kit {

struct SettingsRowsStyle {
  glm::vec2 centre{0.0f};  // of the first row, from the parent's centre
  float width = 760.0f;
  float step = 90.0f;  // from one row to the next, downwards
  float rowHeight = 76.0f;
  bool sensitivity = false;  // a look-sensitivity row first (the menu's is its own Settings row)
  float textSize = 34.0f;
};

// Adds the rows under parent and the GameOptions (on parent) that they drive.
GameOptions& settingsRows(GameObject& parent, const SettingsRowsStyle& style);

}  // namespace kit
}  // namespace yolka
