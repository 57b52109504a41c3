// The player as the creatures see it, without the controls: the root tagged
// "cont", a trigger body tagged "Player", the target tagged "Player1" that
// creatures chase, and the eye.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Looks.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template playerStandIn() {
  return {"PlayerStandIn", [](GameObject& root) {
            root.setTag("cont");
            GameObject& body = kit::child(root, "Body");
            body.setTag("Player");
            auto& capsule = body.add<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = {0.0f, 0.9f, 0.0f};
            kit::kinematicBody(body);
            GameObject& target = kit::child(root, "Target", {0.0f, 1.0f, 0.0f});
            target.setTag("Player1");
            target.add<SphereCollider>().radius = 0.5f;
            kit::kinematicBody(target);
            GameObject& eye = kit::child(root, "Camera", {0.0f, 1.6f, 0.0f});
            eye.setTag("MainCamera");
            kit::looks::camera(eye, 65.0f, 400.0f);
          }};
}
}  // namespace
YOLKA_PREFAB(PlayerStandIn, playerStandIn);
}  // namespace yolka
