// A neighbour walking his rounds; the layout links his waypoints.
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/story/AI_Pechka.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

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
            // A sheepskin coat and a fur hat: the neighbour out on his rounds.
            auto& pose = root.add<FigurePose>();
            pose.agent = agent;
            kit::characters::person(kit::child(root, "Model"), pose.parts,
                                    {.coat = {0.5f, 0.32f, 0.18f, 1.0f},
                                     .hat = {0.25f, 0.18f, 0.12f, 1.0f},
                                     .scarf = {0.85f, 0.2f, 0.2f, 1.0f}});
          }};
}
}  // namespace
YOLKA_PREFAB(Neighbour, neighbour);
}  // namespace yolka
