// The village fir on the square, 11 m tall: green tiers with snow, garland
// lights in four colours that glow, a gold star on top and a warm light over
// the square. Solid at the trunk, so nothing walks through it.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
const glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kGreen{0.1f, 0.3f, 0.17f, 1.0f};
const glm::vec4 kLights[] = {
    {1.0f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {0.3f, 1.0f, 0.4f, 1.0f}};

Template squareFir() {
  return {
      "SquareFir", [](GameObject& root) {
        MeshBuilder tree;
        tree.submesh(0).cylinder({0, 0, 0}, 0.35f, 2.0f, 8, {0.3f, 0.19f, 0.1f, 1.0f});
        struct Tier {
          float y, radius, height;
        };
        const Tier tiers[] = {{1.2f, 3.6f, 4.0f}, {3.6f, 2.8f, 3.6f}, {5.8f, 2.0f, 3.2f}, {7.8f, 1.2f, 2.8f}};
        for (Tier t : tiers) {
          tree.cone({0, t.y, 0}, t.radius, t.height, 12, kGreen, kGreen);
          tree.cone({0, t.y + t.height * 0.4f + 0.06f, 0}, t.radius * 0.6f, t.height * 0.6f, 12, kSnow * 0.9f,
                    kSnow);
        }
        // The garland: lights wound round each tier's skirt, and the star.
        MeshBuilder glow;
        int k = 0;
        for (Tier t : tiers)
          for (int i = 0; i < 14; ++i, ++k) {
            const float a = float(i) / 14.0f * 6.2831853f + t.y;
            const float r = t.radius * 0.82f;
            glow.box({r * std::cos(a), t.y + 0.35f, r * std::sin(a)}, glm::vec3(0.2f), kLights[k % 4]);
          }
        glow.box({0, 10.75f, 0}, {0.9f, 0.9f, 0.25f}, {1.0f, 0.85f, 0.25f, 1.0f});
        glow.box({0, 10.75f, 0}, {0.6f, 0.6f, 0.3f}, {1.0f, 0.9f, 0.4f, 1.0f},
                 glm::angleAxis(0.785398f, glm::vec3(0, 0, 1)));
        auto lit = std::make_shared<Material>("Unlit", "GarlandLights");
        lit->color = glm::vec4(1.0f);
        kit::meshObject(root, "Tree", tree.build("SquareFir"), {kit::painted()});
        kit::meshObject(root, "Garland", glow.build("Garland"), {lit});
        root.add<BoxCollider>().size = {1.0f, 4.0f, 1.0f};
        root.get<BoxCollider>()->center = {0.0f, 2.0f, 0.0f};
        GameObject& warm = kit::child(root, "Glow", {0.0f, 6.0f, 0.0f});
        Light& l = warm.add<Light>();
        l.type = LightType::Point;
        l.color = {1.0f, 0.75f, 0.45f, 1.0f};
        l.intensity = 2.0f;
        l.range = 16.0f;
      }};
}
}  // namespace
YOLKA_PREFAB(SquareFir, squareFir);
}  // namespace yolka
