// Someone who walks where the navigation sends him, tagged "mob".
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
// Builds one object on which a navigation agent, a capsule and a pose share the root, while the
// body parts hang under a "Model" child. The pose reads the agent and receives the parts that
// person() builds.
Template walker() {
  return {"Walker", [](GameObject& root) {
            root.setTag("mob");
            auto& agent = root.add<NavMeshAgent>();
            agent.radius = 0.4f;
            agent.height = 1.8f;
            auto& body = root.add<CapsuleCollider>();
            // Half of the 1.8 height, so the capsule runs from 0 at the root to 1.8.
            body.center = {0.0f, 0.9f, 0.0f};
            body.radius = 0.4f;
            body.height = 1.8f;
            auto& pose = root.add<FigurePose>();
            pose.agent = agent;
            kit::characters::person(kit::child(root, "Model"), pose.parts,
                                    {.coat = {0.2f, 0.5f, 0.3f, 1.0f}, .hat = {0.8f, 0.2f, 0.15f, 1.0f}});
          }};
}
}  // namespace
YOLKA_PREFAB(Walker, walker);
}  // namespace yolka
