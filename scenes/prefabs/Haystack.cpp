// A snowy haystack, 3 m across and 2.4 m tall, standing on its centre.

#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka {
namespace {
Template haystack() {
  return {"Haystack", [](GameObject& root) { survival::coverBlock(root, {3.0f, 2.4f, 3.0f}, 1); }};
}
}  // namespace
YOLKA_PREFAB(Haystack, haystack);
}  // namespace yolka
