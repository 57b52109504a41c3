/*
 * Shows or hides scene objects, or plays a sound, as tagged colliders enter and leave. Each
 * handler first compares the tag and ignores other colliders. Zones with an exit handler undo
 * there what entry did, while the rest never hide what they showed. Only otcrPlayer keeps state
 * that changes between entries.
 */
#include "game/household/TriggerZones.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace yolka {
namespace {
bool is(Collider& other, const char* tag) {
  return other.gameObject().compareTag(tag);
}
}  // namespace

void HintTrigger::onTriggerEnter(Collider& other) {
  if (is(other, "Player1")) obj->setActive(true);
}
void HintTrigger::onTriggerExit(Collider& other) {
  if (is(other, "Player1")) obj->setActive(false);
}
void HintTrigger::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("obj", obj);
}

void otcr::onTriggerEnter(Collider& other) {
  // No flag marks the zone as used, so every later entry activates the objects again, including
  // one hidden in the meantime.
  if (!is(other, "Player")) return;
  for (const Ref<GameObject>& o : obj) o->setActive(true);
}
void otcr::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("obj", obj);
}

void otcr11::onTriggerEnter(Collider& other) {
  if (is(other, "Player")) obj->setActive(true);
}
void otcr11::onTriggerExit(Collider& other) {
  if (is(other, "Player")) obj->setActive(false);
}
void otcr11::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("obj", obj);
}

void otcrPlayer::onTriggerEnter(Collider& other) {
  if (!is(other, "Player1") || !ACTIVE) return;
  // Cleared before the objects are shown; a second entry then stops at the test above, even if
  // something has hidden them since.
  ACTIVE = false;
  for (const Ref<GameObject>& o : otcr) o->setActive(true);
}
void otcrPlayer::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("otcr", otcr);
  v.field("podbor", podbor);
  // Being reflected, the flag can also come from scene data: a zone given false here shows nothing
  // on entry.
  v.field("ACTIVE", ACTIVE);
}

void kustSound::onTriggerEnter(Collider& other) {
  if (is(other, "Player1")) aud->play();
}
void kustSound::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("aud", aud);
}

void camniADDTRUGGER::onTriggerEnter(Collider& other) {
  static_cast<void>(is(other, "Player1"));
}

void lepkaTriggerButton::onTriggerEnter(Collider& other) {
  if (is(other, "Player1")) butt->setActive(true);
}
void lepkaTriggerButton::onTriggerExit(Collider& other) {
  if (is(other, "Player1")) butt->setActive(false);
}
void lepkaTriggerButton::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("butt", butt);
}

}  // namespace yolka
