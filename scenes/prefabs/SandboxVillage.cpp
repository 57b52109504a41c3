// Four log houses with snowy roofs, lit windows and warm light at their fronts.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
const glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};

// Builds one house round its own origin, front towards -z, then moves and turns it as a whole.
// Submeshes 0, 1 and 2 must match the order of the material list below: walls, roof, window.
void addHouse(GameObject& parent, glm::vec3 at, float yawDegrees, glm::vec3 size, glm::vec4 wallColor,
              const std::shared_ptr<Material>& walls, const std::shared_ptr<Material>& roof,
              const std::shared_ptr<Material>& window) {
  MeshBuilder b;
  b.submesh(0).box({0, size.y * 0.5f, 0}, size, wallColor);
  b.box({0, 0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}, wallColor * 0.7f);
  b.box({size.x * 0.5f - 0.9f, size.y + 0.9f, size.z * 0.2f}, {0.5f, 1.6f, 0.5f}, {0.35f, 0.3f, 0.3f, 1.0f});
  b.submesh(1).prism({0, size.y, 0}, {size.x + 0.6f, 0, size.z + 0.8f}, size.y * 0.6f, kSnow,
                     wallColor * 0.85f);
  // Still in submesh 1, so the chimney's cap takes the roof's snow material. It starts 0.01 below
  // the chimney top at size.y + 1.7, leaving no gap.
  b.box({size.x * 0.5f - 0.9f, size.y + 1.75f, size.z * 0.2f}, {0.6f, 0.12f, 0.6f}, kSnow);
  // Lit windows on the front (-z) and the sides, and a door.
  b.submesh(2);
  // Half the 0.06 pane thickness in front of the wall, so the back of the pane touches it: a 5 m
  // deep house has its front at -2.5 and its panes from -2.56 to -2.5.
  const float fz = -size.z * 0.5f - 0.03f;
  for (float x : {-size.x * 0.3f, size.x * 0.3f})
    b.box({x, size.y * 0.55f, fz}, {0.8f, 0.9f, 0.06f}, glm::vec4(1.0f));
  for (float sx : {-1.0f, 1.0f})
    b.box({sx * (size.x * 0.5f + 0.03f), size.y * 0.55f, 0}, {0.06f, 0.9f, 0.8f}, glm::vec4(1.0f));
  // Back to submesh 0, or the door would glow with the window material.
  b.submesh(0).box({0, 0.95f, fz}, {0.9f, 1.9f, 0.08f}, {0.22f, 0.13f, 0.08f, 1.0f});
  GameObject& house = kit::meshObject(parent, "House", b.build("House"), {walls, roof, window});
  house.transform().setLocalPosition(at);
  house.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  // Solid to the snowfall's roof mask (and to bodies): the walls a little inside the logs,
  // so nothing standing against them starts inside, and a block under the roof.
  GameObject& solid = kit::child(house, "old house");
  BoxCollider& body = solid.add<BoxCollider>();
  body.size = {size.x - 0.5f, size.y, size.z - 0.5f};
  body.center = {0.0f, size.y * 0.5f, 0.0f};
  // The block rests on the wall top and takes up 0.42 of the wall height, below the ridge at 0.6.
  // With 3.2 m walls it spans 3.2 to 4.54 and the ridge is at 5.12.
  GameObject& roofBlock = kit::child(solid, "Roof", {0.0f, size.y + size.y * 0.21f, 0.0f});
  roofBlock.add<BoxCollider>().size = {size.x + 0.6f, size.y * 0.42f, size.z + 0.8f};
  // Warm light spilling out of the front windows.
  GameObject& glow = kit::child(house, "WindowLight", {0.0f, size.y * 0.5f, -size.z * 0.5f - 1.6f});
  Light& l = glow.add<Light>();
  l.type = LightType::Point;
  l.color = {1.0f, 0.68f, 0.32f, 1.0f};
  l.intensity = 1.6f;
  l.range = 9.0f;
}

Template sandboxVillage() {
  return {"SandboxVillage", [](GameObject& village) {
            // These materials are white so that the colours given to the mesh show unchanged,
            // which lets four differently coloured houses share one set. The window does the
            // reverse: white panes, tinted by the material.
            auto walls = kit::standard("HouseWalls", glm::vec4(1.0f));
            auto roof = kit::standard("SnowRoof", glm::vec4(1.0f));
            auto window = std::make_shared<Material>("Unlit", "LitWindow");
            window->color = {1.0f, 0.78f, 0.42f, 1.0f};
            addHouse(village, {-9.0f, 0.0f, 10.0f}, 15.0f, {6.0f, 3.2f, 5.0f}, {0.45f, 0.2f, 0.14f, 1.0f},
                     walls, roof, window);
            addHouse(village, {9.5f, 0.0f, 12.0f}, -20.0f, {5.0f, 3.0f, 4.5f}, {0.36f, 0.25f, 0.16f, 1.0f},
                     walls, roof, window);
            addHouse(village, {-4.0f, 0.0f, 25.0f}, 5.0f, {7.0f, 3.6f, 5.5f}, {0.28f, 0.3f, 0.36f, 1.0f},
                     walls, roof, window);
            addHouse(village, {13.0f, 0.0f, 27.0f}, -40.0f, {4.5f, 2.8f, 4.0f}, {0.5f, 0.36f, 0.2f, 1.0f},
                     walls, roof, window);
          }};
}

}  // namespace
YOLKA_PREFAB(SandboxVillage, sandboxVillage);
}  // namespace yolka
