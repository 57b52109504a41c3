#pragma once
// The meshes of the survival maps (kept apart from the physics side).

#include <glm/vec3.hpp>

namespace yolka {
class GameObject;
class Runtime;
}  // namespace yolka

namespace yolka::survival::looks {

// Snow over a square of side size, and the night air (ambient and fog); the layout places the moon.
void ground(Runtime& rt, GameObject& g, float size);
void fence(GameObject& side, glm::vec3 size);
// kind 0 a snow wall, 1 a haystack, 2 a woodshed.
void cover(GameObject& c, glm::vec3 size, int kind);
// A lit sign on a post; colour and a picture kind (0 pie, 1 walker, 2 arrow back).
void sign(GameObject& s, glm::vec3 color, int kind);
// A frozen pond of radius r, thin ice.
void pond(GameObject& p, float r);
// A path strip of size.
void path(GameObject& p, glm::vec3 size);

}  // namespace yolka::survival::looks
