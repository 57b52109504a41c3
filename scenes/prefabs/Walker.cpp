// Someone who walks where the navigation sends him, tagged "mob".
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template walker() {
  return {"Walker", [](GameObject& root) {
            root.setTag("mob");
            auto& agent = root.add<NavMeshAgent>();
            agent.radius = 0.4f;
            agent.height = 1.8f;
            auto& body = root.add<CapsuleCollider>();
            body.center = {0.0f, 0.9f, 0.0f};
            body.radius = 0.4f;
            body.height = 1.8f;
          }};
}
}  // namespace
YOLKA_PREFAB(Walker, walker);
}  // namespace yolka
