#include "game/player/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/FirstPersonController.h"

namespace yolka {
namespace {
// The enabled floors. Few (a house, a bridge, a barn), so a plain list is the fastest lookup;
// a floor leaves it when disabled, so it never holds a destroyed one.
std::vector<const FloorSurface*>& floors() {
  static std::vector<const FloorSurface*> list;
  return list;
}
}  // namespace

bool FloorSurface::contains(glm::vec3 worldPoint) const {
  const glm::vec3 p = transform().inverseTransformPoint(worldPoint) - center;
  const glm::vec3 h = size * 0.5f;
  return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
}

Surface FloorSurface::at(const Runtime& rt, glm::vec3 worldPoint) {
  for (const FloorSurface* f : floors())
    if (&f->runtime() == &rt && f->contains(worldPoint)) return f->surface;
  return Surface::Snow;
}

void FloorSurface::onEnable() {
  floors().push_back(this);
}

void FloorSurface::onDisable() {
  std::erase(floors(), this);
}

void FloorSurface::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("surface", surface);
  v.field("center", center);
  v.field("size", size);
}

void FootstepSurface::start() {
  // Whatever the controller was given is the sound of snow.
  if (snowSteps.empty()) snowSteps = controller->stepsAudio;
  use(FloorSurface::at(runtime(), transform().position()));
}

void FootstepSurface::update() {
  const Surface s = FloorSurface::at(runtime(), transform().position());
  if (s != underfoot_) use(s);
}

void FootstepSurface::use(Surface s) {
  underfoot_ = s;
  const auto& clips = s == Surface::Wood && !woodSteps.empty() ? woodSteps : snowSteps;
  controller->stepsAudio = clips;
}

void FootstepSurface::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("controller", controller);
  v.readOnly("underfoot", [this] { return Value::string(underfoot_ == Surface::Wood ? "wood" : "snow"); });
}

}  // namespace yolka
