// The figure at the forest edge that keeps its distance.
#include "engine/core/Runtime.h"
#include "game/story/ai_idle.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template lurker() {
  return {"Lurker", [](GameObject& root) {
            GameObject& figure = kit::child(root, "Figure");
            kit::characters::lurker(figure);
            root.add<ai_idle>().monster = figure;
          }};
}
}  // namespace
YOLKA_PREFAB(Lurker, lurker);
}  // namespace yolka
