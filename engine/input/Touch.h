#pragma once
// One finger on the screen as the components see it. Screen positions are in
// pixels with the origin at the bottom-left corner and y up, so dragging upward
// gives a positive y delta.

#include <glm/vec2.hpp>

namespace yolka {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;  // small id, unique while the finger is down; reused afterwards
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  glm::vec2 startPosition{0.0f};  // where the finger came down
  TouchPhase phase = TouchPhase::Canceled;
  bool fromMouse = false;  // the desktop mouse standing in for a finger
};

// One pointer change in the order it happened, for the interface's routing. A quick
// tap that begins and ends between two frames still arrives as a down and an up.
enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInput {
  PointerAction action = PointerAction::Move;
  int pointerId = -1;
  glm::vec2 position{0.0f};
};

}  // namespace yolka
