#pragma once
// The survival games go on behind the death panel, and a creature made after
// the player fell must still know whom it was after: the player's objects are
// hidden then, which a plain find by tag skips.

#include <string_view>

namespace yolka {

class GameObject;
class Runtime;

// The first live object with the tag, active or not; null when there is none.
GameObject* findTaggedEvenHidden(Runtime& rt, std::string_view tag);

}  // namespace yolka
