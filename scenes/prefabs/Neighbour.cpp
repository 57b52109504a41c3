// A neighbour walking his rounds; the layout links his waypoints.
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/story/AI_Pechka.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template neighbour() {
  return {"Neighbour", [](GameObject& root) {
            auto& agent = root.add<NavMeshAgent>();
            agent.speed = 1.5f;
            auto& roam = root.add<AI_Pechka>();
            roam.nav = agent;
            roam.waypoint_index = 1;
            roam.waypoint_last = 0;
          }};
}
}  // namespace
YOLKA_PREFAB(Neighbour, neighbour);
}  // namespace yolka
