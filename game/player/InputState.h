#pragma once
// InputState: the player's input of the moment. The on-screen controls and the
// input component write it, the first-person controller reads it and clears
// what it has used.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace yolka {

class PlayerInput;

class InputState : public Component, public FocusHandler {
  YOLKA_COMPONENT(InputState)
 public:
  glm::vec2 move{0.0f};  // x strafes right, y forward
  glm::vec2 look{0.0f};  // x turns right, y looks up
  bool jump = false;     // stays set until the controller leaves the ground
  bool sprint = false;   // write through setSprint: the stamina follows it
  bool analogMovement = false;
  bool cursorLocked = true;
  bool cursorInputForLook = true;

  // Look from the input component (captured mouse, gamepad stick) this frame;
  // the controller turns by it as by a drag and clears it.
  glm::vec2 deviceLook{0.0f};

  void MoveInput(glm::vec2 v) { move = v; }
  void LookInput(glm::vec2 v) { look = v; }
  void JumpInput(bool b) { jump = b; }
  // Also raises or lowers the stamina's isrunning.
  void SprintInput(bool b);
  void setSprint(bool b) { SprintInput(b); }
  bool sprintValue() const { return sprint; }

  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onApplicationFocus(bool hasFocus) override;
  void reflect(Visitor& v) override;

 private:
  void connect();
  void disconnect();
  PlayerInput* source_ = nullptr;
  int moveSlot_ = -1, lookSlot_ = -1, jumpSlot_ = -1, sprintSlot_ = -1;
};

}  // namespace yolka
