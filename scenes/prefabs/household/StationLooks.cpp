/*
 * Turns the state of the stove and of the axe's animator into what is seen, by polling it in each
 * update: scale and light for the fire, switched children for the pies, an angle for the axe. An
 * update does nothing while the link it reads from is empty. StoveTakeOut goes the other way and
 * passes a use on to the stove.
 */
#include "scenes/prefabs/household/StationLooks.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void FireGlow::update() {
  Pechka* s = stove.get();
  if (!s) return;
  const float wood = std::clamp(s->drovaCount / Pechka::kCapacity, 0.0f, 1.0f);
  const float t = static_cast<float>(runtime().time().time);
  const float flicker = 1.0f + 0.08f * std::sin(t * 13.0f) + 0.05f * std::sin(t * 29.0f + 1.3f);
  // With flicker at 1, an empty stove gives height 0.35 and width 0.74, a full one 1 for both.
  const float size = (0.35f + 0.65f * wood) * flicker;
  transform().setLocalScale({0.6f + 0.4f * size, size, 0.6f + 0.4f * size});
  if (Light* l = glow.get()) l->intensity = 0.6f + 2.0f * wood * flicker;
}

void FireGlow::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("stove", stove);
  v.field("glow", glow);
}

void BakedLook::update() {
  Pechka* s = stove.get();
  if (!s) return;
  const int done = s->completeBake ? 1 : 0;
  // shown_ starts at -1, which equals neither state, so the first update sets both lists; later
  // ones act just on a change.
  if (done == shown_) return;
  shown_ = done;
  for (auto& r : raw)
    if (GameObject* o = r.get()) o->setActive(!done);
  for (auto& b : baked)
    if (GameObject* o = b.get()) o->setActive(done);
}

void BakedLook::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("stove", stove);
  v.field("raw", raw);
  v.field("baked", baked);
}

void AxeSwing::update() {
  Animator* a = anim.get();
  Transform* p = pivot.get();
  if (!a || !p) return;
  float angle = raised;
  if (a->isInState("rubka")) {
    // Down fast in the first third, then slowly back up.
    const float t = std::clamp(a->normalizedTime(), 0.0f, 1.0f);
    // With the default angles, t = 0.15 gives down 0.5 and -22.5 degrees, t = 0.3 the full blow at
    // 25, and t = 0.65 is back at -22.5.
    const float down = t < 0.3f ? t / 0.3f : 1.0f - (t - 0.3f) / 0.7f;
    angle = raised + (struck - raised) * down;
  }
  p->setLocalEulerAngles({angle, 0.0f, 0.0f});
}

void AxeSwing::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("anim", anim);
  v.field("pivot", pivot);
  v.field("raised", raised);
  v.field("struck", struck);
}

void StoveTakeOut::Interact() {
  if (tea)
    stove->giveTea();
  else
    stove->givePirog();
}

void StoveTakeOut::reflect(Visitor& v) {
  Interactive::reflect(v);
  v.field("stove", stove);
  v.field("tea", tea);
}

}  // namespace yolka
