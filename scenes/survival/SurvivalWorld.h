#pragma once
// Pieces both survival maps are made of: snowy ground, fences, cover, trees,
// lights, waypoints, and the interface they share.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace yolka {
class Runtime;
class Text;
}  // namespace yolka

namespace yolka::survival {

// Square snowy ground of side size, top at y = 0, with the moon and the night.
GameObject& ground(Runtime& rt, float size);
// A wooden fence round a square of side size.
void fence(Runtime& rt, float size);
// A solid block that blocks the way and the view: a snow wall, a haystack, a shed.
GameObject& cover(Runtime& rt, std::string name, glm::vec3 at, glm::vec3 size, int kind);
// A snowy fir with a solid trunk.
void fir(Runtime& rt, GameObject& parent, glm::vec3 at, float height);
// A point tagged "waypoint" under parent.
GameObject& waypoint(Runtime& rt, GameObject& parent, int index, glm::vec3 at);

// A screen canvas.
GameObject& canvas(Runtime& rt, std::string name, int sortingOrder = 0);
// A dark panel with a caption on the left and a value label on the right; returns the value label.
Text& counter(GameObject& parent, std::string name, std::string caption, glm::vec2 anchor, glm::vec2 pos);
// A full-screen colour layer, hidden.
GameObject& cover2d(GameObject& parent, std::string name, glm::vec4 color, std::string caption);

}  // namespace yolka::survival
