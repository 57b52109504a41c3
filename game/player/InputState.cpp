#include "game/player/InputState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlayerInput.h"
#include "game/player/Stamina.h"

namespace yolka {

void InputState::SprintInput(bool b) {
  sprint = b;
  Stamina::instance().isrunning = b;
}

void InputState::onEnable() {
  connect();
}
void InputState::start() {
  connect();
}
void InputState::onDisable() {
  disconnect();
}

void InputState::connect() {
  PlayerInput* in = gameObject().get<PlayerInput>();
  if (!in || in == source_) return;
  disconnect();
  source_ = in;
  // The actions write only when they change (look: while non-zero), so a held
  // on-screen stick is not overwritten by an idle keyboard every frame.
  moveSlot_ = in->onMove.connect([this](glm::vec2 v) { move = v; });
  lookSlot_ = in->onLook.connect([this](glm::vec2 v) {
    if (!cursorInputForLook) return;
    look = v;
    deviceLook = v;
  });
  jumpSlot_ = in->onJump.connect([this](bool b) { jump = b; });
  // A sprint key goes through the run control's rules (moving, grounded, stamina left).
  sprintSlot_ = in->onSprint.connect([this](bool b) {
    sprint = b;
    if (Stamina* s = Stamina::tryInstance()) b ? s->Press() : s->Release();
  });
}

void InputState::disconnect() {
  if (!source_) return;
  // The input component lives on this same object, so it is still there.
  source_->onMove.disconnect(moveSlot_);
  source_->onLook.disconnect(lookSlot_);
  source_->onJump.disconnect(jumpSlot_);
  source_->onSprint.disconnect(sprintSlot_);
  source_ = nullptr;
}

void InputState::onApplicationFocus(bool hasFocus) {
  (void)hasFocus;
  runtime().module<Input>().setCursorLocked(cursorLocked);
}

void InputState::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("move", move);
  v.field("look", look);
  v.field("jump", jump);
  v.property("sprint", this, &InputState::sprintValue, &InputState::setSprint);
  v.field("analogMovement", analogMovement);
  v.field("cursorLocked", cursorLocked);
  v.field("cursorInputForLook", cursorInputForLook);
  v.field("deviceLook", deviceLook);
  v.op("JumpInput", this, &InputState::JumpInput);
  v.op("SprintInput", this, &InputState::SprintInput);
}

}  // namespace yolka
