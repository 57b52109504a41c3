#pragma once
// Door frames and leaves: a leaf on a hinge that swings by its "opened"
// parameter, outlined when the player looks at it.

#include <string>

#include <glm/vec3.hpp>

namespace yolka {
class GameObject;
namespace kit {
// Posts, a lintel and a stretch of fence either side of an opening (metres wide).
void doorFrame(GameObject& frame, float opening);
// A usable leaf under frame, hinged at hingeAt (local); swing is the open angle in degrees.
GameObject& doorLeaf(GameObject& frame, std::string name, glm::vec3 hingeAt, float width, float swing);
}  // namespace kit
}  // namespace yolka
