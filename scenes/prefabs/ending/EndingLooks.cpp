#include "scenes/prefabs/ending/EndingLooks.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::ending {
namespace {
std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "Painted");
  return m;
}
}  // namespace

void paint(GameObject& o, const MeshBuilder& b) {
  o.add<MeshFilter>().sharedMesh = b.build(o.name());
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

GameObject& shape(GameObject& parent, const char* name, const MeshBuilder& b, glm::vec3 position) {
  GameObject& o = parent.runtime().createObject(name, &parent.transform());
  o.transform().setLocalPosition(position);
  paint(o, b);
  return o;
}

void glow(GameObject& parent, glm::vec3 at, glm::vec4 color, float intensity, float range) {
  GameObject& o = parent.runtime().createObject("Glow", &parent.transform());
  o.transform().setLocalPosition(at);
  auto& l = o.add<Light>();
  l.type = LightType::Point;
  l.color = color;
  l.intensity = intensity;
  l.range = range;
}

MeshBuilder bumkoMesh(bool happy) {
  MeshBuilder b;
  const float belly = happy ? 1.9f : 1.3f;
  b.box({0.0f, 1.0f, 0.0f}, {belly, 1.8f, 1.2f}, kFur);
  b.box({0.0f, 2.3f, 0.0f}, {1.0f, 0.8f, 0.9f}, kFur);
  const glm::vec4 eye = happy ? glm::vec4(0.05f, 0.05f, 0.05f, 1.0f) : glm::vec4(1.0f, 0.15f, 0.1f, 1.0f);
  for (float x : {-0.25f, 0.25f}) b.box({x, 2.45f, -0.46f}, {0.16f, 0.16f, 0.04f}, eye);
  b.box({0.0f, 2.1f, -0.46f}, {happy ? 0.5f : 0.7f, happy ? 0.08f : 0.2f, 0.04f}, {0.85f, 0.1f, 0.1f, 1.0f});
  return b;
}

MeshBuilder dovanMesh(bool happy) {
  MeshBuilder b;
  b.cone({0.0f, -0.9f, 0.0f}, 0.7f, 2.0f, 10, kGhost, glm::vec4(1.0f));
  const glm::vec4 eye = happy ? glm::vec4(0.3f, 0.6f, 1.0f, 1.0f) : glm::vec4(1.0f, 0.2f, 0.2f, 1.0f);
  for (float x : {-0.18f, 0.18f}) b.box({x, 0.45f, -0.34f}, {0.12f, 0.12f, 0.04f}, eye);
  return b;
}

void caption(GameObject& root, const char* key, glm::vec4 back, const char* title, const char* line) {
  GameObject& canvas = root.runtime().createObject("Caption", &root.transform());
  canvas.add<RectTransform>();
  kit::canvas(canvas);
  GameObject& panel = kit::panel(
      canvas, "Panel", {.anchor = {0.5f, 1.0f}, .position = {0.0f, -150.0f}, .size = {1500.0f, 240.0f}}, back,
      24.0f);
  const kit::TextStyle big{.size = 84.0f, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}};
  const kit::TextStyle small{
      .size = 40.0f, .color = {0.92f, 0.95f, 1.0f, 1.0f}, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}};
  GameObject& t = kit::node(panel, "Title",
                            {.anchor = {0.5f, 1.0f}, .position = {0.0f, -75.0f}, .size = {1400.0f, 110.0f}});
  kit::keyed(kit::label(t, "Label", title, big), std::string(key) + ".title");
  GameObject& l =
      kit::node(panel, "Line", {.anchor = {0.5f, 0.0f}, .position = {0.0f, 60.0f}, .size = {1400.0f, 80.0f}});
  kit::keyed(kit::label(l, "Label", line, small), std::string(key) + ".line");
}

}  // namespace yolka::ending
