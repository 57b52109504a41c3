// A log hut you can walk into: four walls with a doorway in the front (-z), lit
// windows, a snowy gable roof with eaves, a table and a warm lamp inside. Its
// colliders follow the walls and the roof slopes, so the snowfall's roof mask
// keeps flakes out of it when the hut is named as a building ("hatka_sf").
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

constexpr float kWidth = 5.0f, kHeight = 2.8f, kDepth = 4.5f, kWall = 0.25f;
constexpr float kDoor = 1.1f, kDoorHeight = 2.0f, kRoofRise = 1.8f, kEave = 0.55f;
const glm::vec4 kLogs{0.42f, 0.26f, 0.15f, 1.0f};
const glm::vec4 kLogsDark{0.3f, 0.18f, 0.1f, 1.0f};
const glm::vec4 kSnow{0.94f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kWindow{1.0f, 0.78f, 0.42f, 1.0f};

void solid(GameObject& root, const char* name, glm::vec3 centre, glm::vec3 size,
           glm::quat turn = glm::quat(1, 0, 0, 0)) {
  GameObject& o = kit::child(root, name, centre);
  o.transform().setLocalRotation(turn);
  o.add<BoxCollider>().size = size;
}

Template winterHut() {
  return {
      "WinterHut", [](GameObject& root) {
        MeshBuilder b;
        const float hx = kWidth * 0.5f, hz = kDepth * 0.5f, side = (kWidth - kDoor) * 0.5f;
        // Floor and walls; the front wall leaves a doorway in its middle.
        b.box({0, 0.2f, 0}, {kWidth, 0.4f, kDepth}, kLogsDark);
        b.box({0, kHeight * 0.5f, hz - kWall * 0.5f}, {kWidth, kHeight, kWall}, kLogs);
        for (float sx : {-1.0f, 1.0f}) {
          b.box({sx * (hx - kWall * 0.5f), kHeight * 0.5f, 0}, {kWall, kHeight, kDepth}, kLogs);
          b.box({sx * (hx - side * 0.5f), kHeight * 0.5f, -hz + kWall * 0.5f}, {side, kHeight, kWall}, kLogs);
          // A lit window in each side wall, seen from both sides.
          b.box({sx * (hx - kWall * 0.5f), kHeight * 0.55f, 0.4f}, {kWall + 0.04f, 0.8f, 0.9f}, kWindow);
        }
        b.box({0, (kHeight + kDoorHeight) * 0.5f, -hz + kWall * 0.5f}, {kDoor, kHeight - kDoorHeight, kWall},
              kLogs);
        // Inside: a table with a bench, and shelves on the back wall.
        b.box({0.9f, 0.8f, 1.0f}, {1.4f, 0.08f, 0.8f}, kLogsDark)
            .box({0.9f, 0.6f, 1.0f}, {0.15f, 0.4f, 0.15f}, kLogsDark);
        b.box({0.9f, 0.45f, 0.3f}, {1.2f, 0.08f, 0.35f}, kLogsDark);
        b.box({-1.2f, 1.6f, hz - kWall - 0.15f}, {1.6f, 0.06f, 0.3f}, kLogsDark);
        // The roof: snow on the slopes, logs in the gables, eaves over the doorway.
        b.prism({0, kHeight, 0}, {kWidth + 0.5f, 0, kDepth + 2 * kEave}, kRoofRise, kSnow, kLogsDark);
        kit::paint(root, b, "WinterHut");

        // Colliders: walls, floor and the two roof slopes.
        solid(root, "Floor", {0, 0.2f, 0}, {kWidth, 0.4f, kDepth});
        solid(root, "BackWall", {0, kHeight * 0.5f, hz - kWall * 0.5f}, {kWidth, kHeight, kWall});
        solid(root, "LeftWall", {-hx + kWall * 0.5f, kHeight * 0.5f, 0}, {kWall, kHeight, kDepth});
        solid(root, "RightWall", {hx - kWall * 0.5f, kHeight * 0.5f, 0}, {kWall, kHeight, kDepth});
        solid(root, "FrontLeft", {-hx + side * 0.5f, kHeight * 0.5f, -hz + kWall * 0.5f},
              {side, kHeight, kWall});
        solid(root, "FrontRight", {hx - side * 0.5f, kHeight * 0.5f, -hz + kWall * 0.5f},
              {side, kHeight, kWall});
        solid(root, "Lintel", {0, (kHeight + kDoorHeight) * 0.5f, -hz + kWall * 0.5f},
              {kDoor, kHeight - kDoorHeight, kWall});
        const float run = hz + kEave, slope = std::atan2(kRoofRise, run), length = std::hypot(run, kRoofRise);
        for (float sz : {-1.0f, 1.0f})
          solid(root, sz < 0 ? "RoofFront" : "RoofBack", {0, kHeight + kRoofRise * 0.5f, sz * run * 0.5f},
                {kWidth + 0.5f, 0.15f, length}, glm::angleAxis(sz * slope, glm::vec3(1, 0, 0)));

        GameObject& lamp = kit::child(root, "Lamp", {0.9f, 1.6f, 0.9f});
        Light& l = lamp.add<Light>();
        l.type = LightType::Point;
        l.color = {1.0f, 0.7f, 0.36f, 1.0f};
        l.intensity = 1.8f;
        l.range = 6.0f;
      }};
}

}  // namespace
YOLKA_PREFAB(WinterHut, winterHut);
}  // namespace yolka
