// A half-kilo ball, 0.25 m round.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template ball() {
  return {"Ball", [](GameObject& root) {
            // The collider takes a radius, so 0.25 makes the ball half a metre across; the
            // template itself adds no renderer.
            root.add<SphereCollider>().radius = 0.25f;
            root.add<Rigidbody>().mass = 0.5f;
          }};
}
}  // namespace
YOLKA_PREFAB(Ball, ball);
}  // namespace yolka
