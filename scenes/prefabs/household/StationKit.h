#pragma once
// What the household prefabs share: painted low-poly meshes, sounds, usable
// bodies with their outline, the look of their screen pieces (built with the
// interface kit), and a hint line.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {

class AudioSource;
class GameObject;
class MeshBuilder;

namespace household {

inline constexpr glm::vec4 kWood{0.5f, 0.32f, 0.17f, 1.0f};
inline constexpr glm::vec4 kDarkWood{0.33f, 0.2f, 0.1f, 1.0f};
inline constexpr glm::vec4 kBrick{0.72f, 0.68f, 0.64f, 1.0f};
inline constexpr glm::vec4 kSoot{0.12f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec4 kStone{0.55f, 0.57f, 0.6f, 1.0f};
inline constexpr glm::vec4 kDough{0.96f, 0.88f, 0.7f, 1.0f};
inline constexpr glm::vec4 kBaked{0.82f, 0.5f, 0.18f, 1.0f};
inline constexpr glm::vec4 kKettle{0.3f, 0.35f, 0.45f, 1.0f};
inline constexpr glm::vec4 kFlame{1.0f, 0.55f, 0.1f, 1.0f};
inline constexpr glm::vec4 kFlameTip{1.0f, 0.9f, 0.3f, 1.0f};
inline constexpr glm::vec4 kPanel{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kBarFrame{0.1f, 0.1f, 0.1f, 0.8f};

// The stations' screen look. Each station has a canvas of its own, "Hud", matched
// half by width and half by height; its panels have rounded corners and let
// touches through to the look area under them (only their buttons take them);
// bars fill inside a thin frame.
inline constexpr kit::CanvasStyle kHud{.match = 0.5f, .child = "Hud"};
inline constexpr float kCorner = 12.0f;
inline constexpr kit::BarStyle kEmptyBar{.fill = 0.0f, .inset = {5.0f, 5.0f}, .raycastTarget = false};

using kit::child;
GameObject& hiddenChild(GameObject& parent, std::string name, glm::vec3 local = glm::vec3(0.0f));
// Gives o a mesh built from b, drawn in its vertex colours.
void paint(GameObject& o, const MeshBuilder& b, std::string meshName);
AudioSource& sound(GameObject& o, std::string_view clip, bool loop = false, bool playOnAwake = false);
// What the interaction ray takes for a station: tagged, a box collider, and a
// hidden outline of the mesh already painted on o.
void usable(GameObject& o, glm::vec3 size, glm::vec3 center);
// Trigger zones sit on the layer rays pass through, so a zone in front of a
// station never hides the station from the interaction ray.
void rayPassesThrough(GameObject& zone);

// A pickup collected by standing by it: a collect zone round o (the pickup's
// root, which goes when it is collected) with its own collecting timer on screen.
void collectable(GameObject& o, int item, int count, float seconds);

// A station's hint: a line in the middle of its canvas, hidden.
GameObject& hint(GameObject& canvas, std::string name, std::string text, float y = -260.0f);

}  // namespace household
}  // namespace yolka
