// A 0.6 m crate of 4 kg, tagged "kamen": something to throw about.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template crate() {
  return {"Crate", [](GameObject& root) {
            root.setTag("kamen");
            root.add<BoxCollider>().size = glm::vec3(0.6f);
            root.add<Rigidbody>().mass = 4.0f;
          }};
}
}  // namespace
YOLKA_PREFAB(Crate, crate);
}  // namespace yolka
