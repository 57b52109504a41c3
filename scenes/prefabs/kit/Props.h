#pragma once
// The looks of the small things the player picks up, holds and throws, added
// to a mesh in vertex colours. Each stands on `at` (its lowest point) at its
// everyday size times s; the ground pickups draw them a little larger than life
// so they read on the snow at night. A few tens to a few hundred triangles each.

#include <glm/vec3.hpp>

namespace yolka {
class MeshBuilder;
namespace kit::props {

// A red spotted cap on a pale stem, about 0.17 m tall.
void mushroom(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A green parrot on a perch in a round brass cage on a post, about 1.1 m tall.
void parrotCage(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// An old iron-gold key standing bow up, with a red tag: about 0.2 m.
void key(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A screw-in fuse for the garland: a white body, a brass thread, a red tip; about 0.13 m.
void fuse(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A log lying along z (along x if acrossX), bark round a pale cut face at each end: 0.5 m long.
void log(MeshBuilder& b, glm::vec3 at, float s = 1.0f, bool acrossX = false);
// A split quarter of a log lying along z on its cut face: 0.4 m long.
void firewood(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A lumpy grey stone about 0.15 m across; seed picks its lumps.
void stone(MeshBuilder& b, glm::vec3 at, float s = 1.0f, unsigned seed = 1);
// A pirozhok along x with a crimped seam, golden once baked, pale dough before: 0.17 m long.
void pie(MeshBuilder& b, glm::vec3 at, float s = 1.0f, bool baked = true);
// A red enamel mug of tea with a white rim and a handle on +x: 0.1 m tall.
void mug(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A blue enamel kettle with its lid, spout (+x) and handle: 0.22 m tall.
void kettle(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A tied sack of flour with a blue band: 0.5 m tall.
void flourBag(MeshBuilder& b, glm::vec3 at, float s = 1.0f);
// A striped, knobbly cucumber lying along x: 0.22 m long.
void cucumber(MeshBuilder& b, glm::vec3 at, float s = 1.0f);

}  // namespace kit::props
}  // namespace yolka
