/*
 * Assembles the shared building blocks of the household stations and pickups. paint gives an
 * object its mesh, usable then makes it a target for the interaction ray, and collectable
 * surrounds a pickup with a trigger volume and a screen timer that one addGrib component ties
 * together. Hints, timers and outlines are created switched off, for other code to turn on when
 * they are needed.
 */
#include "scenes/prefabs/household/StationKit.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/household/addGrib.h"
#include "game/player/Outline.h"

namespace yolka::household {
namespace {
std::shared_ptr<Material> painted() {
  // The static is set up once, so one material serves every mesh painted here; it is not the one
  // the ending uses.
  static const auto m = std::make_shared<Material>("Standard", "HouseholdPainted");
  return m;
}
}  // namespace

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

// Call paint on o first: Create runs here at once and works from the mesh o already has.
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
  // The sphere's centre is 0.5 above the pickup's origin, so at the origin's height its radius of
  // 1.3 reaches 1.2 out, the root of 1.69 - 0.25.
  auto& volume = zone.add<SphereCollider>();
  volume.isTrigger = true;
  volume.radius = 1.3f;
  volume.center = {0.0f, 0.5f, 0.0f};
  rayPassesThrough(zone);
  auto& pick = zone.add<addGrib>();
  pick.id = item;
  pick.addCount = count;
  // seconds is a divisor and has to be above zero; doubling it halves the speed.
  pick.speed = addGrib::kStep / seconds;  // one fill over the time
  pick.osnova = o;
  GameObject& c = kit::canvas(o, 0, kHud);
  GameObject& timer = kit::node(c, "Timer", kit::at({0.5f, 0.5f}, {0.0f, 120.0f}, {90.0f, 90.0f}));
  kit::image(timer, {0.0f, 0.0f, 0.0f, 0.4f}, Icon::Circle, kCorner, false);
  Image& fill = child(timer, "Fill").add<Image>();
  fill.gameObject().add<RectTransform>().stretch({8.0f, 8.0f});
  fill.icon = Icon::Circle;
  fill.fillMethod = FillMethod::Radial360;
  fill.color = {0.5f, 0.9f, 0.4f, 1.0f};
  fill.raycastTarget = false;
  pick.img_timer = fill;
  // The fill is a child of the timer, so this one switch hides both.
  timer.setActive(false);
  pick.uiTimer = timer;
}

void rayPassesThrough(GameObject& zone) {
  zone.setLayer(kIgnoreRaycastLayer);
}

GameObject& hint(GameObject& canvas, std::string name, std::string text, float y) {
  GameObject& o = kit::panel(canvas, std::move(name), kit::at({0.5f, 0.5f}, {0.0f, y}, {1000.0f, 80.0f}),
                             {0.35f, 0.12f, 0.05f, 0.85f}, kCorner, false);
  kit::label(o, "Label", std::move(text), kit::hudText(kit::kSmallestText));
  o.setActive(false);
  return o;
}

}  // namespace yolka::household
