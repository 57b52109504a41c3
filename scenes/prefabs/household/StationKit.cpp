#include "scenes/prefabs/household/StationKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/household/addGrib.h"
#include "game/player/Outline.h"

namespace yolka::household {
namespace {
std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "HouseholdPainted");
  return m;
}
}  // namespace

GameObject& child(GameObject& parent, std::string name, glm::vec3 local) {
  GameObject& o = parent.runtime().createObject(std::move(name), &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

GameObject& hiddenChild(GameObject& parent, std::string name, glm::vec3 local) {
  GameObject& o = child(parent, std::move(name), local);
  o.setActive(false);
  return o;
}

void paint(GameObject& o, const MeshBuilder& b, std::string meshName) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(meshName));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

AudioSource& sound(GameObject& o, std::string_view clip, bool loop, bool playOnAwake) {
  auto& a = o.add<AudioSource>();
  a.clip = Sounds::get(clip);
  a.spatialBlend = 1.0f;
  a.minDistance = 3.0f;
  a.loop = loop;
  a.playOnAwake = playOnAwake;
  return a;
}

void usable(GameObject& o, glm::vec3 size, glm::vec3 center) {
  o.setTag("Interactive");
  auto& box = o.add<BoxCollider>();
  box.size = size;
  box.center = center;
  auto& outline = o.add<Outline>();
  outline.Create();
  outline.setVisible(false);
}

void collectable(GameObject& o, int item, int count, float seconds) {
  GameObject& zone = child(o, "Zone");
  auto& volume = zone.add<SphereCollider>();
  volume.isTrigger = true;
  volume.radius = 1.3f;
  volume.center = {0.0f, 0.5f, 0.0f};
  rayPassesThrough(zone);
  auto& pick = zone.add<addGrib>();
  pick.id = item;
  pick.addCount = count;
  pick.speed = addGrib::kStep / seconds;  // one fill over the time
  pick.osnova = o;
  GameObject& c = canvas(o);
  GameObject& timer = box(c, "Timer", {0.5f, 0.5f}, {0.0f, 120.0f}, {90.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.4f});
  timer.get<Image>()->icon = Icon::Circle;
  Image& fill = child(timer, "Fill").add<Image>();
  fill.gameObject().add<RectTransform>().stretch({8.0f, 8.0f});
  fill.icon = Icon::Circle;
  fill.fillMethod = FillMethod::Radial360;
  fill.color = {0.5f, 0.9f, 0.4f, 1.0f};
  fill.raycastTarget = false;
  pick.img_timer = fill;
  timer.setActive(false);
  pick.uiTimer = timer;
}

void rayPassesThrough(GameObject& zone) {
  zone.setLayer(kIgnoreRaycastLayer);
}

GameObject& canvas(GameObject& parent, std::string name) {
  GameObject& o = child(parent, std::move(name));
  o.add<RectTransform>();
  o.add<Canvas>();
  return o;
}

GameObject& box(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                glm::vec4 color) {
  GameObject& o = child(parent, std::move(name));
  o.add<RectTransform>().anchor(anchor).at(pos, size);
  Image& img = o.add<Image>();
  img.color = color;
  img.cornerRadius = 12.0f;
  img.raycastTarget = false;
  return o;
}

Text& label(GameObject& parent, std::string text, float size, glm::vec4 color) {
  GameObject& o = child(parent, "Label");
  o.add<RectTransform>().stretch();
  Text& t = o.add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  return t;
}

Image& bar(GameObject& parent, glm::vec4 color, float fill) {
  GameObject& f = child(parent, "Fill");
  f.add<RectTransform>().stretch({5.0f, 5.0f});
  Image& img = f.add<Image>();
  img.color = color;
  img.fillMethod = FillMethod::Horizontal;
  img.raycastTarget = false;
  img.setFill(fill);
  return img;
}

GameObject& hint(GameObject& canvas, std::string name, std::string text, float y) {
  GameObject& o =
      box(canvas, std::move(name), {0.5f, 0.5f}, {0.0f, y}, {1000.0f, 80.0f}, {0.35f, 0.12f, 0.05f, 0.85f});
  label(o, std::move(text), 34.0f);
  o.setActive(false);
  return o;
}

}  // namespace yolka::household
