// A stove-like block to look at and use: outlined while in reach, and its use
// does nothing. Stands in for a station where a scene has none.
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "game/player/Interactive.h"
#include "game/player/Outline.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template testStove() {
  return {"TestStove", [](GameObject& root) {
            root.setTag("Interactive");
            auto& box = root.add<BoxCollider>();
            box.size = {1.2f, 1.2f, 1.0f};
            box.center = {0, 0.6f, 0};
            MeshBuilder s;
            s.box({0, 0.6f, 0}, {1.2f, 1.2f, 1.0f}, {0.75f, 0.72f, 0.7f, 1});
            s.box({0, 0.45f, 0.51f}, {0.5f, 0.35f, 0.02f}, {0.1f, 0.08f, 0.08f, 1});
            s.box({0.35f, 1.6f, 0}, {0.25f, 0.8f, 0.25f}, {0.6f, 0.58f, 0.56f, 1});
            kit::paint(root, s, "TestStove");
            root.add<Interactive>();
            auto& outline = root.add<Outline>();
            if (outline.Create()) outline.setVisible(false);
          }};
}
}  // namespace
YOLKA_PREFAB(TestStove, testStove);
}  // namespace yolka
