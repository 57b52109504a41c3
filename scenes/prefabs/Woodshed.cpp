// A woodshed, 12 x 3 x 4 m, standing on its centre: in the way, so a chase is not a straight line.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Looks.h"

namespace yolka {
namespace {
Template woodshed() {
  return {"Woodshed", [](GameObject& root) {
            root.add<BoxCollider>().size = {12.0f, 3.0f, 4.0f};
            kit::looks::woodshed(root);
          }};
}
}  // namespace
YOLKA_PREFAB(Woodshed, woodshed);
}  // namespace yolka
