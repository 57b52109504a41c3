#include "scenes/prefabs/kit/Looks.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::kit::looks {
namespace {
const glm::vec4 kSnow{0.93f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kWood{0.42f, 0.27f, 0.15f, 1.0f};
const glm::vec4 kRoof{0.85f, 0.9f, 0.97f, 1.0f};
}  // namespace

void snowYard(GameObject& o, float size) {
  MeshBuilder snow;
  snow.box({0, 0, 0}, {size, 1.0f, size}, kSnow);
  paint(o, snow, "Yard");
}

void woodshed(GameObject& o) {
  MeshBuilder b;
  b.box({0, 0, 0}, {12.0f, 3.0f, 4.0f}, kWood);
  b.prism({0, 1.5f, 0}, {12.6f, 0.0f, 4.6f}, 1.4f, kRoof, kWood);
  paint(o, b, "Woodshed");
}

void bumko(GameObject& model) {
  const glm::vec4 fur{0.45f, 0.3f, 0.2f, 1.0f};
  MeshBuilder b;
  b.box({0, 1.1f, 0}, {1.3f, 1.8f, 1.0f}, fur);                          // body
  b.box({0, 2.3f, 0.1f}, {0.9f, 0.7f, 0.8f}, fur);                       // head
  b.box({0, 2.2f, 0.52f}, {0.6f, 0.12f, 0.05f}, {0.9f, 0.1f, 0.1f, 1});  // the hungry mouth
  b.box({-0.35f, 0.2f, 0}, {0.4f, 0.4f, 0.5f}, fur);
  b.box({0.35f, 0.2f, 0}, {0.4f, 0.4f, 0.5f}, fur);
  paint(model, b, "Bumko");
}

void dovan(GameObject& body) {
  MeshBuilder b;
  b.cone({0, -1.0f, 0}, 0.8f, 2.2f, 10, {0.85f, 0.9f, 1.0f, 0.8f}, glm::vec4(1.0f));
  b.box({-0.2f, 0.4f, 0.35f}, {0.12f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.1f, 1});
  b.box({0.2f, 0.4f, 0.35f}, {0.12f, 0.12f, 0.05f}, {0.05f, 0.05f, 0.1f, 1});
  paint(body, b, "Dovan");
}

void outhouse(GameObject& hut) {
  MeshBuilder b;
  b.box({0, 1.2f, 0}, {1.6f, 2.4f, 1.6f}, kWood);
  b.prism({0, 2.4f, 0}, {1.9f, 0.0f, 1.9f}, 0.6f, kRoof, kWood);
  b.box({0, 1.9f, -0.81f}, {0.3f, 0.3f, 0.02f}, {0.95f, 0.8f, 0.3f, 1});  // the heart-shaped window, roughly
  paint(hut, b, "Toilet");
}

void thrownThing(GameObject& o, const char* tag) {
  const std::string_view t = tag;
  const glm::vec4 color = t == "mug"      ? glm::vec4(0.8f, 0.2f, 0.2f, 1.0f)
                          : t == "ogurez" ? glm::vec4(0.2f, 0.6f, 0.2f, 1.0f)
                                          : glm::vec4(0.85f, 0.6f, 0.3f, 1.0f);
  MeshBuilder b;
  b.box({0, 0, 0}, glm::vec3(0.3f), color);
  paint(o, b, tag);
}

void camera(GameObject& o, float fieldOfView, float farClip) {
  auto& cam = o.add<Camera>();
  cam.fieldOfView = fieldOfView;
  cam.farClipPlane = farClip;
}

}  // namespace yolka::kit::looks
