// 90 x 90 m of gently rolling ground as a height-field collider, its corner at the object.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/RollingGround.h"

namespace yolka {

float kit::rollingGroundHeight(float x, float z) {
  return 0.25f * std::sin(x * 0.15f) * std::cos(z * 0.12f);
}

namespace {
constexpr float kSize = 90.0f;  // metres, centred on the object's position + half the size
constexpr int kSamples = 91;

Template rollingGround() {
  return {"RollingGround", [](GameObject& root) {
            std::vector<float> heights(static_cast<size_t>(kSamples * kSamples));
            const float step = kSize / static_cast<float>(kSamples - 1);
            for (int z = 0; z < kSamples; ++z)
              for (int x = 0; x < kSamples; ++x)
                heights[static_cast<size_t>(z * kSamples + x)] = kit::rollingGroundHeight(
                    -kSize / 2 + static_cast<float>(x) * step, -kSize / 2 + static_cast<float>(z) * step);
            root.add<TerrainCollider>().setHeights(kSamples, kSamples, {kSize, kSize}, std::move(heights));
          }};
}
}  // namespace
YOLKA_PREFAB(RollingGround, rollingGround);
}  // namespace yolka
