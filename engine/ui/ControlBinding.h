#pragma once
// ControlBinding: maps keys and game-controller input onto an on-screen control,
// so the keyboard and a controller work the same buttons and sticks as a finger.
// The interface presses the control with a virtual finger at its centre:
//
//   keys / buttons  held        -> the control is pressed; released -> lifted (a click)
//   stick           deflected   -> the finger is dragged from the centre by the
//                                  deflection times stickReach times the control's size
//
// keys: "Space" or "Space,Enter". gamepadButtons: "South,Start".
// stick: any of "WASD", "Arrows", "LeftStick", "RightStick", comma-separated.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace yolka {

class Input;

class ControlBinding final : public Component {
  YOLKA_COMPONENT(ControlBinding)
 public:
  std::string keys;
  std::string gamepadButtons;
  std::string stick;
  // 0.4 of the size moves a Part-style look stick (x / width * 2.5) to exactly 1.
  float stickReach = 0.4f;

  // What the bound devices ask for this frame.
  bool held(const Input& in) const;
  glm::vec2 deflection(const Input& in) const;
  bool isStick() const { return !stick.empty(); }

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  friend class Ui;
  int virtualPointer_ = 0;  // 0: not pressing
  glm::vec2 lastDeflection_{0.0f};
};

}  // namespace yolka
