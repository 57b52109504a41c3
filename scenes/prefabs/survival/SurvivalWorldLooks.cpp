/*
 * Draws the survival maps. Each function gathers simple shapes into one MeshBuilder, in the
 * object's own coordinates, and passes the result to show. No colliders are added here, so shapes
 * that must match one rely on the caller passing its size. Two functions do more than draw: ground
 * changes the runtime's render settings, and sign adds a lamp.
 */
#include "scenes/prefabs/survival/SurvivalWorldLooks.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/SurvivalLooks.h"

namespace yolka::survival::looks {

using namespace prefabs::survival;

void ground(Runtime& rt, GameObject& g, float size) {
  MeshBuilder b;
  b.box({0, 0, 0}, {size, 1.0f, size}, kSnow);
  show(g, b, "SnowField");

  // Held by reference, since changes to a copy would not reach the renderer's settings.
  RenderSettings& night = Graphics::of(rt).settings;
  night.ambientColor = {0.22f, 0.25f, 0.34f};
  night.fog = true;
  night.fogColor = {0.1f, 0.12f, 0.2f};
  night.fogDensity = 0.01f;
}

void fence(GameObject& side, glm::vec3 size) {
  MeshBuilder b;
  const bool alongX = size.x > size.z;
  const float len = alongX ? size.x : size.z;
  // Posts stand every 2.5 units from one end: a side 60 long gets 25, from -30 to 30. If the
  // length is not a multiple of 2.5, the last post stops short of the far end.
  for (float s = -len * 0.5f; s <= len * 0.5f; s += 2.5f) {
    const glm::vec3 at = alongX ? glm::vec3(s, 0, 0) : glm::vec3(0, 0, s);
    b.box(at, {0.2f, 1.5f, 0.2f}, kWood);
  }
  b.box({0, 0.35f, 0}, {alongX ? len : 0.1f, 0.15f, alongX ? 0.1f : len}, kWood);
  b.box({0, -0.25f, 0}, {alongX ? len : 0.1f, 0.15f, alongX ? 0.1f : len}, kWood);
  b.box({0, 0.78f, 0}, {alongX ? len : 0.25f, 0.08f, alongX ? 0.25f : len}, kSnow);
  show(side, b, "Fence");
}

void cover(GameObject& c, glm::vec3 size, int kind) {
  MeshBuilder b;
  if (kind == 1) {
    // The stack's body rises from -0.5 to 0.3 of the height, where the cone starts. The cone's tip
    // reaches 0.6, a little above the collider that coverBlock makes. The smaller side sets the
    // radius, so the round shape stays within the block.
    b.cylinder({0, -size.y * 0.5f, 0}, std::min(size.x, size.z) * 0.5f, size.y * 0.8f, 10,
               {0.85f, 0.7f, 0.3f, 1.0f});
    b.cone({0, size.y * 0.3f, 0}, std::min(size.x, size.z) * 0.5f, size.y * 0.3f, 10,
           {0.85f, 0.7f, 0.3f, 1.0f}, kSnow);
  } else if (kind == 2) {
    b.box({0, 0, 0}, size, kWood);
    b.prism({0, size.y * 0.5f, 0}, {size.x + 0.6f, 0.0f, size.z + 0.6f}, 1.2f, kSnow, kWood);
  } else {
    b.box({0, 0, 0}, size, {0.88f, 0.92f, 1.0f, 1.0f});
    b.box({0, size.y * 0.5f, 0}, {size.x * 0.9f, 0.2f, size.z * 0.9f}, kSnow);
  }
  show(c, b, "Cover");
}

void sign(GameObject& s, glm::vec3 color, int kind) {
  const glm::vec4 lit{color, 1.0f};
  MeshBuilder b;
  b.box({0, 1.0f, 0}, {0.2f, 2.0f, 0.2f}, kWood);
  b.box({0, 2.6f, 0}, {2.6f, 1.4f, 0.2f}, kWood);
  // The board's face is at z = -0.1, the lit sheet's at -0.145 and the picture's at about -0.185.
  // Each layer must stand further out than the one behind it or it would be hidden.
  b.box({0, 2.6f, -0.12f}, {2.3f, 1.1f, 0.05f}, lit);
  const glm::vec4 ink{0.15f, 0.1f, 0.05f, 1.0f};
  if (kind == 0) {
    // A pie, seen from the side: crust, filling, crust.
    b.box({0, 2.45f, -0.16f}, {1.1f, 0.18f, 0.05f}, {0.75f, 0.45f, 0.15f, 1});
    b.box({0, 2.6f, -0.17f}, {0.95f, 0.14f, 0.05f}, {0.6f, 0.1f, 0.15f, 1});
    b.box({0, 2.78f, -0.16f}, {1.0f, 0.22f, 0.05f}, {0.85f, 0.55f, 0.2f, 1});
  } else if (kind == 1) {
    b.box({0, 2.5f, -0.16f}, {0.5f, 0.6f, 0.05f}, ink);
    b.box({-0.15f, 2.95f, -0.16f}, {0.1f, 0.2f, 0.05f}, ink);
    b.box({0.15f, 2.95f, -0.16f}, {0.1f, 0.2f, 0.05f}, ink);
  } else {
    b.box({0, 2.6f, -0.16f}, {1.2f, 0.15f, 0.05f}, ink);
  }
  b.box({0, 3.45f, 0}, {2.8f, 0.15f, 0.5f}, kSnow);
  show(s, b, "Sign");

  GameObject& lamp = s.runtime().createObject("Lamp", &s.transform());
  // On the same -z side as the picture, so the lamp lights the face of the sign.
  lamp.transform().setLocalPosition({0.0f, 3.2f, -1.0f});
  auto& l = lamp.add<Light>();
  l.type = LightType::Point;
  l.color = lit;
  l.range = 7.0f;
  l.intensity = 1.6f;
}

void pond(GameObject& p, float r) {
  MeshBuilder b;
  b.cylinder({0, 0.0f, 0}, r, 0.05f, 20, {0.55f, 0.75f, 0.95f, 1.0f});
  // Its top is at 0.06, just above the ice at 0.05, so the dark disc is not buried.
  b.cylinder({0, 0.03f, 0}, r * 0.35f, 0.03f, 12, {0.1f, 0.2f, 0.35f, 1.0f});  // the hole
  show(p, b, "Pond");
}

void path(GameObject& p, glm::vec3 size) {
  MeshBuilder b;
  b.box({0, 0.01f, 0}, size, {0.7f, 0.74f, 0.82f, 1.0f});
  show(p, b, "Path");
}

}  // namespace yolka::survival::looks
