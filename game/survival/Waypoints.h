#pragma once
// What the survival spawners and walkers share: the scene's waypoints, and a
// copy of a template at one of them.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace yolka {

class Runtime;

// Every active object tagged "waypoint", as handles.
void collectWaypoints(Runtime& rt, std::vector<Ref<GameObject>>& out);

// A uniformly drawn one of points. None raises the missing-reference error,
// which ends the caller's pass.
GameObject& randomWaypoint(const std::vector<Ref<GameObject>>& points);

// A copy of t at the point's world pose (plus offset). An empty template is
// scene data gone wrong: it raises the missing-reference error too.
GameObject& spawnAt(Runtime& rt, const Template& t, const char* field, const GameObject& point,
                    glm::vec3 offset = glm::vec3(0.0f));

}  // namespace yolka
