/*
 * Switches menu screens by setting the active flags of the panel's children, found by object name.
 * No separate record of the shown screen is kept: current works it out from those flags and the
 * screen tag.
 */
#include "game/story/MenuScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace yolka {

namespace {
// Screens carry this tag; overlays and backgrounds do not, so open() leaves them alone.
constexpr std::string_view kScreenTag = "MenuScreen";
}  // namespace

GameObject* MenuScreens::child(const std::string& name) const {
  // Direct children only, and the first match wins, so a later child with the same name can't be
  // reached.
  for (Transform* t : transform().children())
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

void MenuScreens::open(std::string screen) {
  GameObject* target = child(screen);
  if (!target) {
    logWarning("MenuScreens on " + gameObject().path() + ": no screen named \"" + screen + "\"");
    return;
  }
  for (Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    // Compares objects, not names, so a second screen sharing the name is hidden.
    if (o.compareTag(kScreenTag)) o.setActive(&o == target);
  }
  // The loop skips untagged children, so this line is what shows one opened by name; the screens
  // are then all hidden and current returns "".
  target->setActive(true);
}

void MenuScreens::hide(std::string overlay) {
  if (GameObject* o = child(overlay))
    o->setActive(false);
  else
    logWarning("MenuScreens on " + gameObject().path() + ": nothing named \"" + overlay + "\" to hide");
}

std::string MenuScreens::current() const {
  for (Transform* t : transform().children()) {
    const GameObject& o = t->gameObject();
    if (o.compareTag(kScreenTag) && o.activeSelf()) return o.name();
  }
  return {};
}

void MenuScreens::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("home", home);
  v.readOnly("current", [this] { return Value::string(current()); });
  v.op("open", this, &MenuScreens::open);
  v.op("back", this, &MenuScreens::back);
  v.op("hide", this, &MenuScreens::hide);
}

}  // namespace yolka
