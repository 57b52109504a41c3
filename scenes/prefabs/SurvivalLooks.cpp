#include "scenes/prefabs/SurvivalLooks.h"

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace yolka::prefabs::survival {
namespace {
std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "SurvivalPainted");
  return m;
}
}  // namespace

GameObject& child(GameObject& parent, std::string name, glm::vec3 local) {
  GameObject& o = parent.runtime().createObject(std::move(name), &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

void show(GameObject& o, const MeshBuilder& b, std::string name) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(name));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

GameObject& uiBox(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  GameObject& o = child(parent, std::move(name));
  o.add<RectTransform>().anchor(anchor).at(pos, size);
  return o;
}

Image& uiImage(GameObject& o, glm::vec4 color, Icon icon, float corner) {
  auto& img = o.add<Image>();
  img.color = color;
  img.icon = icon;
  img.cornerRadius = corner;
  return img;
}

Text& uiLabel(GameObject& parent, std::string text, float size, glm::vec4 color) {
  GameObject& o = child(parent, "Label");
  o.add<RectTransform>().stretch();
  auto& t = o.add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = TextAlign::MiddleCenter;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  t.raycastTarget = false;
  return t;
}

GameObject& uiButton(GameObject& parent, std::string name, std::string caption, glm::vec2 anchor,
                     glm::vec2 pos, glm::vec2 size, Component* target, const char* op, const char* keys) {
  GameObject& o = uiBox(parent, std::move(name), anchor, pos, size);
  uiImage(o, {0.16f, 0.32f, 0.62f, 0.92f}, Icon::None, 20.0f);
  uiLabel(o, std::move(caption), size.y * 0.36f);
  auto& b = o.add<Button>();
  if (target) b.target = target;
  b.operation = op;
  if (*keys) o.add<ControlBinding>().keys = keys;
  return o;
}

void pieLook(GameObject& pie, float s) {
  MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.3f * s, 0.12f * s, 12, kPieCrust);
  b.cone({0, 0.12f * s, 0}, 0.28f * s, 0.08f * s, 12, kPieCrust, {1.0f, 0.8f, 0.45f, 1.0f});
  show(pie, b, "SurvivalPie");
}

void walkerLook(GameObject& model, glm::vec4 fur) {
  // Small and friendly: a round body, a pale face with big eyes, little ears.
  const glm::vec4 face{1.0f, 0.92f, 0.8f, 1.0f};
  MeshBuilder b;
  b.cylinder({0, 0.25f, 0}, 0.35f, 0.55f, 10, fur);
  b.cone({0, 0.8f, 0}, 0.35f, 0.25f, 10, fur, fur);
  b.box({0, 0.65f, 0.3f}, {0.4f, 0.3f, 0.1f}, face);
  b.box({-0.1f, 0.7f, 0.36f}, {0.1f, 0.12f, 0.03f}, {0.05f, 0.05f, 0.1f, 1});
  b.box({0.1f, 0.7f, 0.36f}, {0.1f, 0.12f, 0.03f}, {0.05f, 0.05f, 0.1f, 1});
  b.box({0, 0.56f, 0.36f}, {0.12f, 0.04f, 0.03f}, {0.85f, 0.3f, 0.35f, 1});  // a smile
  b.cone({-0.2f, 0.95f, 0}, 0.08f, 0.2f, 6, fur, fur);
  b.cone({0.2f, 0.95f, 0}, 0.08f, 0.2f, 6, fur, fur);
  b.box({-0.15f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.2f}, fur);
  b.box({0.15f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.2f}, fur);
  show(model, b, "Druzhok");
}

void pieRingLook(GameObject& mark, float r) {
  MeshBuilder ring;
  for (int k = 0; k < 12; ++k) {
    const float a = 6.2831853f * float(k) / 12.0f;
    ring.box({std::cos(a) * r, 0.03f, std::sin(a) * r}, {0.35f, 0.06f, 0.35f}, {1.0f, 0.75f, 0.3f, 1.0f});
  }
  show(mark, ring, "PieRing");
}

void starsLook(GameObject& caught) {
  MeshBuilder stars;
  for (int k = 0; k < 5; ++k) {
    const float a = 6.2831853f * float(k) / 5.0f;
    stars.box({std::cos(a) * 0.4f, 0.1f * float(k % 2), std::sin(a) * 0.4f}, glm::vec3(0.12f),
              {1.0f, 0.9f, 0.3f, 1.0f});
  }
  show(caught, stars, "CaughtStars");
}

}  // namespace yolka::prefabs::survival
