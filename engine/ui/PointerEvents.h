#pragma once
// Pointer events of the interface. A component receives them by inheriting
// the handler interfaces next to Component:
//
//   class TouchField : public Component, public PointerDownHandler, public PointerUpHandler { ... };
//
// Routing: a press goes to the nearest object, from the one under the pointer up
// through its parents, that has a down handler; release and drags go to the
// objects that took the press and drag, wherever the finger is by then; a click
// fires on release over the same object that took the press. Each finger has its
// own press, so two fingers work two controls at once.

#include <glm/vec2.hpp>

namespace yolka {

class Camera;
class GameObject;

struct PointerEvent {
  int pointerId = -1;        // the finger id; the mouse is a finger too
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
  glm::vec2 delta{0.0f};     // movement since this pointer's previous event
  glm::vec2 pressPosition{0.0f};
  Camera* pressCamera = nullptr;      // the camera of the canvas pressed; null for screen-overlay canvases
  GameObject* target = nullptr;       // the object under the pointer now (may be null)
  GameObject* pressTarget = nullptr;  // the object that took the press
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEvent& e) = 0;
};

}  // namespace yolka
