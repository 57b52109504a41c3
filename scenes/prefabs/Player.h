#pragma once
// The player: a first-person body with its camera, hands, inventory, thrower
// and stamina, and the on-screen controls that drive it. Any scene places it:
//
//   GameObject& player = rt.instantiate(prefabs::Player(), {0, 0, -40});
//
// Paths under the root (scripts and scenes use them): Body (tag "Player"),
// Target (tag "Player1", what creatures chase), Camera (tag "MainCamera", the
// pitch pivot with the interaction ray), Camera/Hand/<item>, Camera/ThrowPoint,
// HUD (the controls: LookArea, MoveStick, LookStick, Jump, Run, Use, Throw,
// Slots/Slot0..7, Hint).

#include "engine/core/Template.h"

namespace yolka {
class Runtime;

namespace prefabs {
Template Player();

// What a thrown item becomes: a small body with the tag the creatures react to.
Template ThrownItem(int index);
}  // namespace prefabs
}  // namespace yolka
