/*
 * Gives plain scene objects a visible shape, built in code from coloured boxes, cones and prisms.
 * Callers pass in the object to dress; most functions put the mesh straight on it through show,
 * while the toilet's hut becomes a child and the yard also creates a moon light. The colours are
 * in the vertices, so the meshes share a single material. No colliders or behaviour are added
 * here.
 */
#include "scenes/story/StoryTestLooks.h"

#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace yolka::story::looks {
namespace {

const glm::vec4 kSnow{0.93f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kWood{0.42f, 0.27f, 0.15f, 1.0f};
const glm::vec4 kRoof{0.85f, 0.9f, 0.97f, 1.0f};

// One material that shows the vertex colours.
std::shared_ptr<Material> painted() {
  // Made on the first call and then kept, so a change to it shows on each model built here.
  static const auto m = std::make_shared<Material>("Standard", "Painted");
  return m;
}

void show(GameObject& o, const MeshBuilder& b, std::string name) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(name));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

}  // namespace

// Both boxes are centred on their objects: the snow's surface is 0.5 above the ground's origin,
// and the shed's roof starts at 1.5, half its height of 3.
void yard(Runtime& rt, GameObject& ground, GameObject& shed, float yardSize) {
  MeshBuilder snow;
  snow.box({0, 0, 0}, {yardSize, 1.0f, yardSize}, kSnow);
  show(ground, snow, "Yard");

  MeshBuilder woodshed;
  woodshed.box({0, 0, 0}, {12.0f, 3.0f, 4.0f}, kWood);
  woodshed.prism({0, 1.5f, 0}, {12.6f, 0.0f, 4.6f}, 1.4f, kRoof, kWood);
  show(shed, woodshed, "Woodshed");

  GameObject& moon = rt.createObject("Moon");
  moon.transform().setEulerAngles({40.0f, 20.0f, 0.0f});  // over the player's shoulder
  auto& light = moon.add<Light>();
  light.color = {0.82f, 0.88f, 1.0f, 1.0f};
  light.intensity = 1.1f;
}

void camera(GameObject& eye) {
  auto& cam = eye.add<Camera>();
  cam.fieldOfView = 65.0f;
  cam.farClipPlane = 400.0f;
}

// The origin is at the feet and the face looks along +z.
void bumko(GameObject& model) {
  const glm::vec4 fur{0.45f, 0.3f, 0.2f, 1.0f};
  MeshBuilder b;
  b.box({0, 1.1f, 0}, {1.3f, 1.8f, 1.0f}, fur);                          // body
  b.box({0, 2.3f, 0.1f}, {0.9f, 0.7f, 0.8f}, fur);                       // head
  b.box({0, 2.2f, 0.52f}, {0.6f, 0.12f, 0.05f}, {0.9f, 0.1f, 0.1f, 1});  // the hungry mouth
  b.box({-0.35f, 0.2f, 0}, {0.4f, 0.4f, 0.5f}, fur);
  b.box({0.35f, 0.2f, 0}, {0.4f, 0.4f, 0.5f}, fur);
  show(model, b, "Bumko");
}

// The origin is inside the body: the cone runs from -1.0 to 1.2.
void dovan(GameObject& body) {
  MeshBuilder b;
  b.cone({0, -1.0f, 0}, 0.8f, 2.2f, 10, {0.85f, 0.9f, 1.0f, 0.8f}, glm::vec4(1.0f));
  b.box({-0.2f, 0.4f, 0.35f}, {0.12f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.1f, 1});
  b.box({0.2f, 0.4f, 0.35f}, {0.12f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.1f, 1});
  show(body, b, "Dovan");
}

void toilet(Runtime& rt, GameObject& toilet) {
  GameObject& hut = rt.createObject("Hut", &toilet.transform());
  // The hut is 1.6 deep, so its front wall is at 2.2 - 0.8 = 1.4.
  hut.transform().setLocalPosition({0.0f, 0.0f, 2.2f});  // the seat stays in front of the door
  MeshBuilder b;
  b.box({0, 1.2f, 0}, {1.6f, 2.4f, 1.6f}, kWood);
  b.prism({0, 2.4f, 0}, {1.9f, 0.0f, 1.9f}, 0.6f, kRoof, kWood);
  b.box({0, 1.9f, -0.81f}, {0.3f, 0.3f, 0.02f}, {0.95f, 0.8f, 0.3f, 1});  // the heart-shaped window, roughly
  show(hut, b, "Toilet");
}

// tag must not be null. Tags other than the two named here get the tan colour.
void thing(GameObject& thing, const char* tag) {
  const std::string_view t = tag;
  const glm::vec4 color = t == "mug"      ? glm::vec4(0.8f, 0.2f, 0.2f, 1.0f)
                          : t == "ogurez" ? glm::vec4(0.2f, 0.6f, 0.2f, 1.0f)
                                          : glm::vec4(0.85f, 0.6f, 0.3f, 1.0f);
  MeshBuilder b;
  b.box({0, 0, 0}, glm::vec3(0.3f), color);
  show(thing, b, tag);
}

}  // namespace yolka::story::looks
