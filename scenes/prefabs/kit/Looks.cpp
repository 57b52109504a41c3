/*
 * Paints simple scenery and thrown props into vertex-coloured meshes, and sets up cameras. Each
 * painted look gathers its shapes in a local MeshBuilder and passes it to paint, which puts the
 * finished mesh on the object. Colliders are left to the caller, so their sizes have to be matched
 * to these shapes by hand.
 */
#include "scenes/prefabs/kit/Looks.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/kit/Parts.h"
#include "scenes/prefabs/kit/Props.h"

namespace yolka::kit::looks {
namespace {
const glm::vec4 kSnow{0.93f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kWood{0.42f, 0.27f, 0.15f, 1.0f};
const glm::vec4 kRoof{0.85f, 0.9f, 0.97f, 1.0f};
}  // namespace

void snowYard(GameObject& o, float size) {
  MeshBuilder snow;
  // The box is centred on the object, so the walking surface is at y 0.5, not 0.
  snow.box({0, 0, 0}, {size, 1.0f, size}, kSnow);
  paint(o, snow, "Yard");
}

void woodshed(GameObject& o) {
  MeshBuilder b;
  // Centred on the object, from -1.5 to 1.5 in height, with the roof starting at 1.5; the outhouse
  // instead stands on y 0.
  b.box({0, 0, 0}, {12.0f, 3.0f, 4.0f}, kWood);
  b.prism({0, 1.5f, 0}, {12.6f, 0.0f, 4.6f}, 1.4f, kRoof, kWood);
  paint(o, b, "Woodshed");
}

void outhouse(GameObject& hut) {
  MeshBuilder b;
  b.box({0, 1.2f, 0}, {1.6f, 2.4f, 1.6f}, kWood);
  b.prism({0, 2.4f, 0}, {1.9f, 0.0f, 1.9f}, 0.6f, kRoof, kWood);
  b.box({0, 1.9f, -0.81f}, {0.3f, 0.3f, 0.02f}, {0.95f, 0.8f, 0.3f, 1});  // the heart-shaped window, roughly
  paint(hut, b, "Toilet");
}

void thrownThing(GameObject& o, const char* tag) {
  // Lying on the snow: the box round it stands 0.15 m below its centre, the ground a little lower.
  const std::string_view t = tag;
  const glm::vec3 ground{0, -0.2f, 0};
  MeshBuilder b;
  if (t == "mug")
    props::mug(b, ground, 1.8f);
  else if (t == "ogurez")
    props::cucumber(b, ground, 1.6f);
  else
    props::stone(b, ground, 2.0f, 4);
  paint(o, b, tag);
}

void camera(GameObject& o, float fieldOfView, float farClip) {
  auto& cam = o.add<Camera>();
  cam.fieldOfView = fieldOfView;
  cam.farClipPlane = farClip;
}

}  // namespace yolka::kit::looks
