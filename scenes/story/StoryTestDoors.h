#pragma once
// story-test's doors, the stove-like block, the key and the items to carry.

namespace yolka {
class GameObject;
class Runtime;

namespace story {
// hint: what a locked door shows when the key is not in the hand (may be null).
void buildDoorsAndItems(Runtime& rt, GameObject* hint);
}  // namespace story
}  // namespace yolka
