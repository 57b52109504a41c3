/*
 * Packs the active slots into consecutive positions and gives each its x, key and hint text.
 * lateUpdate() caches the last layout in placed_ and redoes only slots whose position changed;
 * slotForKey() counts the active slots afresh, in the same order.
 */
#include "game/player/SlotRow.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/RectTransform.h"

namespace yolka {

GameObject* SlotRow::slotForKey(int n) const {
  int position = 0;
  for (const Ref<GameObject>& r : slots) {
    GameObject* s = r.get();
    if (!s || !s->activeSelf()) continue;
    if (++position == n) return s;
  }
  return nullptr;
}

void SlotRow::lateUpdate() {
  // An int rather than a bool, so the initial -1 in hintsShown_ matches neither state and the
  // first pass always applies.
  const int withKeys = runtime().module<Input>().lastDevice() != InputDevice::Touch ? 1 : 0;
  if (withKeys != hintsShown_) {
    hintsShown_ = withKeys;
    for (const Ref<Text>& t : keyHints)
      if (Text* hint = t.get()) hint->gameObject().setActive(withKeys == 1);
  }
  // New entries get -2, which is neither hidden (-1) nor a position, so they are always laid out
  // once.
  placed_.resize(slots.size(), -2);
  int position = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    GameObject* s = slots[k].get();
    if (!s) continue;
    const int at = s->activeSelf() ? position++ : -1;
    if (placed_[k] == at) continue;  // strings only when the row changes, not every frame
    placed_[k] = at;
    if (at < 0) continue;
    // Centres the slot within its pitch: at 118, position 0 sits at 59 and position 2 at 295.
    if (RectTransform* r = s->get<RectTransform>()) r->anchoredPosition.x = pitch * 0.5f + pitch * float(at);
    const std::string key = at < kMaxKeys ? std::to_string(at + 1) : std::string();
    if (ControlBinding* b = s->get<ControlBinding>()) b->keys = key;
    if (k < keyHints.size())
      if (Text* t = keyHints[k].get()) t->text = key;
  }
}

void SlotRow::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("slots", slots);
  v.field("keyHints", keyHints);
  v.field("pitch", pitch);
}

}  // namespace yolka
