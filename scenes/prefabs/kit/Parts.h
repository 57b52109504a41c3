#pragma once
// Small pieces prefabs share: children, sounds, bodies and painted low-poly looks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yolka {

class AudioSource;
class GameObject;
class Material;
class Mesh;
class MeshBuilder;

namespace kit {

GameObject& child(GameObject& parent, std::string name, glm::vec3 local = glm::vec3(0.0f));
// An audio source playing a synthesised clip; spatial 1 is heard from where it stands, 0 everywhere.
AudioSource& sound(GameObject& o, std::string_view clip, float spatial = 1.0f);
// A body that physics moves only when told to: the player's parts, thrown things lying about.
void kinematicBody(GameObject& o);

// The one material that shows a mesh's vertex colours.
std::shared_ptr<Material> painted();
// A lit material of one colour.
std::shared_ptr<Material> standard(const char* name, glm::vec4 color, bool instancing = false);
// Gives o a mesh built from b, drawn with the painted material.
void paint(GameObject& o, const MeshBuilder& b, std::string meshName);
// A child drawing mesh with materials, one per submesh.
GameObject& meshObject(GameObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> materials);

}  // namespace kit
}  // namespace yolka
