/*
 * Copies the keys of each named action into the player's input component and the control bindings,
 * once at start or again through the apply op.
 */
#include "game/player/KeyRebinds.h"

#include "engine/core/Reflect.h"
#include "game/player/KeyBindings.h"

namespace yolka {

void KeyRebinds::apply() {
  using keyBindings::find;
  using keyBindings::keysFor;
  PlayerInput& in = *input;
  in.forwardKeys = keysFor(*find("forward"));
  in.backKeys = keysFor(*find("back"));
  in.leftKeys = keysFor(*find("left"));
  in.rightKeys = keysFor(*find("right"));
  in.jumpKeys = keysFor(*find("jump"));
  in.sprintKeys = keysFor(*find("run"));
  // Shares the sprint keys just set above, so this line must follow that assignment.
  run->keys = in.sprintKeys;
  use->keys = keysFor(*find("use"));
  throwKeys->keys = keysFor(*find("throw"));
}

void KeyRebinds::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("input", input);
  v.field("run", run);
  v.field("use", use);
  v.field("throwKeys", throwKeys);
  v.op("apply", this, &KeyRebinds::apply);
}

}  // namespace yolka
