#pragma once
// Low-poly stand-in looks, painted in vertex colours. Kept apart from the
// prefabs' physics: the physics and render headers both name a Bounds type.

namespace yolka {
class GameObject;
namespace kit::looks {
void snowYard(GameObject& o, float size);
void woodshed(GameObject& o);
void outhouse(GameObject& hut);
void thrownThing(GameObject& o, const char* tag);
// A camera on o with a field of view and a far plane, in metres.
void camera(GameObject& o, float fieldOfView, float farClip);
}  // namespace kit::looks
}  // namespace yolka
