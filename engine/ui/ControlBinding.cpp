/*
 * Reads comma-separated names of keys, buttons and sticks and answers from the given Input whether
 * the control is held and how far it is deflected. The lists are parsed on each query, so changed
 * strings take effect at the next one. Ui knows of the binding only while it is enabled.
 */
#include "engine/ui/ControlBinding.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace yolka {

namespace {
template <class F>
void forEachName(std::string_view list, F&& f) {
  size_t start = 0;
  // The last name has no comma after it: end becomes list.size(), start then passes it and the
  // loop stops. Empty pieces, as in "Space,,Enter", are skipped.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) f(name);
    start = end + 1;
  }
}
}  // namespace

bool ControlBinding::held(const Input& in) const {
  bool on = false;
  forEachName(keys, [&](std::string_view n) {
    // An unknown name is passed over without stopping the others; one held key is enough.
    if (auto k = keyFromName(n)) on = on || in.key(*k);
  });
  forEachName(gamepadButtons, [&](std::string_view n) {
    if (auto b = gamepadButtonFromName(n)) on = on || in.gamepadButton(*b);
  });
  return on;
}

glm::vec2 ControlBinding::deflection(const Input& in) const {
  glm::vec2 v{0.0f};
  forEachName(stick, [&](std::string_view n) {
    glm::vec2 d{0.0f};
    if (n == "WASD") {
      // Opposite keys cancel out: A and D together give 0.
      d = {float(in.key(Key::D)) - float(in.key(Key::A)), float(in.key(Key::W)) - float(in.key(Key::S))};
    } else if (n == "Arrows") {
      d = {float(in.key(Key::Right)) - float(in.key(Key::Left)),
           float(in.key(Key::Up)) - float(in.key(Key::Down))};
    } else if (n == "LeftStick") {
      d = in.leftStick();
    } else if (n == "RightStick") {
      d = in.rightStick();
    }
    v += d;
  });
  // Sources add up, so the sum is cut to length 1. W with D gives (1, 1), which becomes about
  // (0.71, 0.71); shorter deflections keep their length.
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1.0f ? v / len : v;
}

void ControlBinding::onEnable() {
  Ui::of(runtime()).addBinding(*this);
}
void ControlBinding::onDisable() {
  Ui::of(runtime()).removeBinding(*this);
}

void ControlBinding::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("keys", keys);
  v.field("gamepadButtons", gamepadButtons);
  v.field("stick", stick);
  v.field("stickReach", stickReach);
}

}  // namespace yolka
