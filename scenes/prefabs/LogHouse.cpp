// A log house you walk into, 10 x 8 m inside, 3 m walls, a doorway 1.6 m wide
// in the front (-z), lit windows, a snowy gable roof and a warm lamp inside.
// It walks on the ground, so stations stand in it as they stand outside; the
// floorboards painted over it are a few centimetres thin.
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "game/player/Footsteps.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
constexpr float kW = 10.0f, kD = 8.0f, kH = 3.0f, kWall = 0.3f, kDoor = 1.6f, kDoorH = 2.2f, kRise = 2.2f;
const glm::vec4 kLogs{0.44f, 0.27f, 0.15f, 1.0f};
const glm::vec4 kSnow{0.94f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kBoards{0.52f, 0.36f, 0.22f, 1.0f};
constexpr float kFloor = 0.03f;  // the boards' thickness; walking stays on the ground under them

glm::vec4 shade(glm::vec4 c, float k) {
  return {glm::vec3(c) * k, c.a};
}

void wall(GameObject& root, MeshBuilder& b, const char* name, glm::vec3 centre, glm::vec3 size) {
  b.box(centre, size, kLogs);
  kit::child(root, name, centre).add<BoxCollider>().size = size;
}

Template logHouse() {
  return {
      "LogHouse", [](GameObject& root) {
        // The snowfall's roof mask knows a building by this name.
        GameObject& solid = kit::child(root, "old house");
        auto& boards = root.add<FloorSurface>();  // the ground inside is its floorboards
        boards.center = {0.0f, 1.5f, 0.0f};
        boards.size = {kW, kH, kD};
        MeshBuilder b;
        const float hx = kW * 0.5f, hz = kD * 0.5f, side = (kW - kDoor) * 0.5f;
        b.submesh(0);
        wall(solid, b, "BackWall", {0, kH * 0.5f, hz - kWall * 0.5f}, {kW, kH, kWall});
        wall(solid, b, "LeftWall", {-hx + kWall * 0.5f, kH * 0.5f, 0}, {kWall, kH, kD});
        wall(solid, b, "RightWall", {hx - kWall * 0.5f, kH * 0.5f, 0}, {kWall, kH, kD});
        wall(solid, b, "FrontLeft", {-hx + side * 0.5f, kH * 0.5f, -hz + kWall * 0.5f}, {side, kH, kWall});
        wall(solid, b, "FrontRight", {hx - side * 0.5f, kH * 0.5f, -hz + kWall * 0.5f}, {side, kH, kWall});
        wall(solid, b, "Lintel", {0, (kH + kDoorH) * 0.5f, -hz + kWall * 0.5f}, {kDoor, kH - kDoorH, kWall});
        // Floorboards a hand's breadth apart in two tints, just above the ground: without them
        // the snow terrain runs on under the walls and the rooms look snowed in.
        const float innerW = kW - 2.0f * kWall, innerD = kD - 2.0f * kWall, plank = 0.25f;
        const int planks = static_cast<int>(innerD / plank);
        for (int k = 0; k < planks; ++k) {
          const float z = -innerD * 0.5f + plank * (static_cast<float>(k) + 0.5f);
          b.box({0, kFloor * 0.5f, z}, {innerW, kFloor, plank - 0.02f},
                k % 2 ? kBoards : shade(kBoards, 0.9f));
        }
        b.box({0, kFloor * 0.25f, 0}, {innerW, kFloor * 0.5f, innerD}, shade(kBoards, 0.55f));  // the gaps
        b.box({0, kFloor * 0.5f, -hz + kWall * 0.5f}, {kDoor, kFloor, kWall},
              shade(kBoards, 0.8f));  // threshold
        b.prism({0, kH, 0}, {kW + 1.0f, 0, kD + 1.2f}, kRise, kSnow, kLogs * 0.85f);
        b.box({hx - 1.5f, kH + kRise * 0.6f, 1.0f}, {0.6f, 2.2f, 0.6f},
              {0.35f, 0.3f, 0.3f, 1.0f});  // chimney
        kit::meshObject(root, "Walls", b.build("LogHouse"), {kit::painted()});
        GameObject& roof = kit::child(solid, "Roof", {0, kH + kRise * 0.4f, 0});
        roof.add<BoxCollider>().size = {kW + 1.0f, kRise * 0.8f, kD + 1.2f};
        // Warm windows on the front and the sides.
        MeshBuilder w;
        for (float x : {-hx * 0.6f, hx * 0.6f})
          w.box({x, kH * 0.55f, -hz - 0.03f}, {1.0f, 1.0f, 0.06f}, glm::vec4(1));
        for (float sx : {-1.0f, 1.0f})
          w.box({sx * (hx + 0.03f), kH * 0.55f, 0}, {0.06f, 1.0f, 1.2f}, glm::vec4(1));
        auto lit = std::make_shared<Material>("Unlit", "LitWindow");
        lit->color = {1.0f, 0.78f, 0.42f, 1.0f};
        kit::meshObject(root, "Windows", w.build("Windows"), {lit});
        for (float z : {-hz - 1.5f, 0.0f}) {
          GameObject& lamp = kit::child(root, z < 0 ? "DoorLight" : "Lamp", {0.0f, 2.4f, z});
          Light& l = lamp.add<Light>();
          l.type = LightType::Point;
          l.color = {1.0f, 0.68f, 0.32f, 1.0f};
          l.intensity = 1.6f;
          l.range = 9.0f;
        }
      }};
}
}  // namespace
YOLKA_PREFAB(LogHouse, logHouse);
}  // namespace yolka
