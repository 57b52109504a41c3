#pragma once
// Pieces the survival prefabs are made of: a fenced snowy field, solid cover,
// and the interface bits their HUDs share.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"

namespace yolka {
class Text;
}  // namespace yolka

namespace yolka::survival {

// Under root: square snowy ground of side size (its top at root's y), a
// wooden fence round it, firs outside it, and the night (moon, ambient, fog).
void fencedField(GameObject& root, float size);
// Makes root a solid block standing on its centre: 0 a snow wall, 1 a haystack, 2 a shed.
void coverBlock(GameObject& root, glm::vec3 size, int kind);

// A screen canvas on root.
void canvas(GameObject& root, int sortingOrder);
// A dark panel with a caption on the left and a value label on the right; returns the value label.
Text& counter(GameObject& parent, std::string name, std::string caption, glm::vec2 anchor, glm::vec2 pos,
              const char* captionKey = nullptr);
// A full-screen colour layer, hidden.
GameObject& cover2d(GameObject& parent, std::string name, glm::vec4 color, std::string caption,
                    const char* captionKey = nullptr);

}  // namespace yolka::survival
