#pragma once
// Procedural looks and small building blocks shared by the survival prefabs
// and scenes: painted meshes, and the interface pieces their HUDs are made of.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
class MeshBuilder;
}

namespace yolka::prefabs::survival {

inline const glm::vec4 kSnow{0.9f, 0.94f, 1.0f, 1.0f};
inline const glm::vec4 kWood{0.42f, 0.27f, 0.15f, 1.0f};
inline const glm::vec4 kPieCrust{0.92f, 0.62f, 0.25f, 1.0f};
inline const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.5f};

using kit::child;
// A mesh renderer with the vertex-colour material.
void show(GameObject& o, const MeshBuilder& b, std::string name);

using kit::at;
using kit::hudText;
// Blue rounded buttons whose caption is a little over a third of their height.
kit::ButtonStyle hudButton(float height, const char* keys);

// Shapes.
void bumkoLook(GameObject& model);
void dovanLook(GameObject& body);
void pieLook(GameObject& pie, float scale);
void walkerLook(GameObject& model, glm::vec4 fur);
// A ring of marks trodden round a pie, radius r.
void pieRingLook(GameObject& mark, float r);
// Little stars over a caught walker.
void starsLook(GameObject& stars);

}  // namespace yolka::prefabs::survival
