#pragma once
// What the ending's prefabs share: the night's colours, a painted shape, a
// point light, the two creatures and an ending's caption.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshBuilder.h"

namespace yolka {
class GameObject;

namespace ending {

inline constexpr glm::vec4 kSnow{0.9f, 0.94f, 1.0f, 1.0f};
inline constexpr glm::vec4 kLogs{0.45f, 0.29f, 0.16f, 1.0f};
inline constexpr glm::vec4 kRoof{0.88f, 0.92f, 0.98f, 1.0f};
inline constexpr glm::vec4 kFir{0.1f, 0.36f, 0.2f, 1.0f};
inline constexpr glm::vec4 kFirTop{0.16f, 0.46f, 0.26f, 1.0f};
inline constexpr glm::vec4 kFur{0.45f, 0.3f, 0.2f, 1.0f};

// Gives o the mesh b (named after o) in the painted material.
void paint(GameObject& o, const MeshBuilder& b);
// A painted child of parent at a local position.
GameObject& shape(GameObject& parent, const char* name, const MeshBuilder& b,
                  glm::vec3 position = glm::vec3(0.0f));
void glow(GameObject& parent, glm::vec3 at, glm::vec4 color, float intensity, float range);

// The two as the village has them (kit/Characters), turned to the camera: Bumko
// breathing where he stands ("Bumko", his rig under "Model"), Dovan bobbing with
// his tail ("Dovan", his look under "Look").
GameObject& bumko(GameObject& parent, glm::vec3 at);
GameObject& dovan(GameObject& parent, glm::vec3 at);

// The caption canvas at the top of the screen ("Caption"): key.title and key.line over back.
void caption(GameObject& root, const char* key, glm::vec4 back, const char* title, const char* line);

}  // namespace ending
}  // namespace yolka
