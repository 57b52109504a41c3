#include "game/village/HowToPlay.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {

void HowToPlay::start() {
  if (showOnFirstStart && Prefs::getInt(kSeenKey, 0) == 0) Show();
}

void HowToPlay::Show() {
  GameObject* c = card.get();
  if (!c || showing_) return;
  showing_ = true;
  openedThisFrame_ = true;
  timeScale_ = runtime().time().timeScale;
  runtime().setTimeScale(0.0f);
  // Every other canvas goes away while the card shows: nothing under it can be
  // pressed, by a finger or by a key bound to a button.
  hidden_.clear();
  for (const auto& o : runtime().objects()) {
    Canvas* canvas = o->get<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    bool ours = false;
    for (const Transform* t = &o->transform(); t && !ours; t = t->parent())
      ours = &t->gameObject() == &gameObject();
    if (ours) continue;
    canvas->setEnabled(false);
    hidden_.push_back(*canvas);
  }
  c->setActive(true);
}

void HowToPlay::Close() {
  if (!showing_) return;
  showing_ = false;
  if (GameObject* c = card.get()) c->setActive(false);
  for (const Ref<Canvas>& r : hidden_)
    if (Canvas* canvas = r.get()) canvas->setEnabled(true);
  hidden_.clear();
  runtime().setTimeScale(timeScale_);
  Prefs::setInt(kSeenKey, 1);
}

void HowToPlay::update() {
  if (!showing_) return;
  // The press that opened the card (a click on "How to play") must not close it.
  if (openedThisFrame_) {
    openedThisFrame_ = false;
    return;
  }
  // A key closes the card when it is let go, so the same key cannot also press
  // a button that comes back with the interface.
  const Input& in = runtime().module<Input>();
  bool let = false;
  for (int k = 1; k < static_cast<int>(Key::Count) && !let; ++k) let = in.keyUp(static_cast<Key>(k));
  for (int b = 0; b < static_cast<int>(GamepadButton::Count) && !let; ++b)
    let = in.gamepadButtonUp(static_cast<GamepadButton>(b));
  if (let) Close();
}

void HowToPlay::onDestroy() {
  // A scene left with the card up must not leave the next one frozen.
  if (showing_) runtime().setTimeScale(timeScale_);
}

void HowToPlay::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("card", card);
  v.field("showOnFirstStart", showOnFirstStart);
  v.readOnly("showing", [this] { return Value::boolean(showing_); });
  v.op("Show", this, &HowToPlay::Show);
  v.op("Close", this, &HowToPlay::Close);
}

}  // namespace yolka
