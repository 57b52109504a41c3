#pragma once
// UICanvasControllerInput: what the on-screen controls call to write the
// player's movement, look, jump and sprint.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "game/player/InputState.h"

namespace yolka {

class UICanvasControllerInput : public Component, public Shared<UICanvasControllerInput> {
  YOLKA_COMPONENT(UICanvasControllerInput)
 public:
  Ref<InputState> inputState;

  void VirtualMoveInput(glm::vec2 v);
  void VirtualLookInput(glm::vec2 v);
  void VirtualJumpInput(bool b);
  void VirtualSprintInput(bool b);

  void reflect(Visitor& v) override;
};

}  // namespace yolka
