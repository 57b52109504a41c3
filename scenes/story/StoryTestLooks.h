#pragma once
// What story-test looks like on the desktop: low-poly stand-ins for the yard,
// Bumko, Dovan and the toilet, a moon and the player's camera. Nothing here
// takes part in the rules.

namespace yolka {
class GameObject;
class Runtime;

namespace story::looks {
void yard(Runtime& rt, GameObject& ground, GameObject& shed, float yardSize);
void camera(GameObject& eye);
void bumko(GameObject& model);
void dovan(GameObject& body);
void toilet(Runtime& rt, GameObject& toilet);
void thing(GameObject& thing, const char* tag);
}  // namespace story::looks
}  // namespace yolka
