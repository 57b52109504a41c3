#pragma once
// The outline usable things get: a child "Outline" drawing the object's mesh
// with the two outline materials and smoothed normals to push it out along.

namespace yolka {
class GameObject;
namespace kit {
void addOutline(GameObject& target);
}  // namespace kit
}  // namespace yolka
