// A straight stretch of log fence, 20 m along x and 1.4 m high, solid.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
constexpr float kLength = 20.0f, kHeight = 1.4f;
const glm::vec4 kWood{0.4f, 0.26f, 0.14f, 1.0f};
const glm::vec4 kSnow{0.94f, 0.96f, 1.0f, 1.0f};

Template villageFence() {
  return {"VillageFence", [](GameObject& root) {
            MeshBuilder b;
            // The bound is inclusive: ten gaps of 2 m need eleven posts, at x = -10, -8 and so on
            // to 10.
            for (int k = 0; k <= 10; ++k) {
              const float x = -kLength * 0.5f + kLength * float(k) / 10.0f;
              b.box({x, kHeight * 0.5f, 0}, {0.16f, kHeight, 0.16f}, kWood);
              // Raised by half its own thickness, so the snow rests on the post, from 1.40 to
              // 1.48.
              b.box({x, kHeight + 0.04f, 0}, {0.2f, 0.08f, 0.2f}, kSnow);
            }
            for (float y : {0.45f, 1.05f}) b.box({0, y, 0}, {kLength, 0.12f, 0.08f}, kWood);
            kit::paint(root, b, "VillageFence");
            // One box covers the whole stretch, gaps included, and is thicker than the posts; the
            // snow caps rise above it.
            root.add<BoxCollider>().size = {kLength, kHeight, 0.3f};
            root.get<BoxCollider>()->center = {0.0f, kHeight * 0.5f, 0.0f};
          }};
}
}  // namespace
YOLKA_PREFAB(VillageFence, villageFence);
}  // namespace yolka
