#pragma once
// The characters' procedural models, built as a small rig of children so the
// pose components can move their limbs. Each builder puts its parts under the
// object it is given and leaves colliders and behaviour to the prefab.
//
// Eyes are drawn unlit so they catch the light at night from across the
// square; everything else is lit and vertex-coloured.

#include <memory>

#include <glm/vec4.hpp>

namespace yolka {

class GameObject;
class Material;
class Transform;
struct FigureRig;

namespace kit::characters {

// Unlit vertex colours: eyes, garland stars, anything that should glow.
std::shared_ptr<Material> glow();
// Pale, see-through and faintly glowing: the ghost.
std::shared_ptr<Material> ghostly();

struct BumkoParts {
  GameObject* fur[4] = {};  // the parts whose first material is the coat
  GameObject* stars = nullptr;
  std::shared_ptr<Material> coat;
};
// About 3 m: a round furry bulk on short legs, long arms, a wide toothy mouth and
// big glowing eyes. The coat material is this Bumko's own, so a skin recolours it.
BumkoParts bumko(GameObject& model, FigureRig& rig, glm::vec4 coat);
// A pie held out at the mouth.
void pie(GameObject& o);

// Dovan: a round pale head and shoulders over a long trailing tail; returns the tail.
Transform& dovan(GameObject& look);

struct PersonLook {
  glm::vec4 coat{0.25f, 0.45f, 0.3f, 1.0f};
  glm::vec4 hat{0.75f, 0.15f, 0.15f, 1.0f};
  glm::vec4 scarf{0.95f, 0.85f, 0.3f, 1.0f};
  glm::vec4 trousers{0.2f, 0.2f, 0.28f, 1.0f};
  float height = 1.8f;
  bool kokoshnik = false;  // a tall festive headdress instead of a cap
  bool skirt = false;
};
// A friendly villager in a winter coat, hat and scarf.
void person(GameObject& model, FigureRig& rig, const PersonLook& look);

// A tall, thin black figure with long arms and two amber eyes.
void lurker(GameObject& figure);

// The deer: brown, white-bellied, big antlers, a red glowing nose; faces -z.
void deer(GameObject& model, FigureRig& rig);

}  // namespace kit::characters
}  // namespace yolka
