/*
 * Tracks one waiting row in listening_, where -1 means none. listen() arms a row, update() polls
 * for the next key and offers it to keyBindings::bind, and resetAll() writes the default key names
 * to Prefs. A change of state ends in refresh(), which rewrites the row texts from
 * keyBindings::bound.
 */
#include "game/player/KeyRebindMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/KeyBindings.h"

namespace yolka {

void KeyRebindMenu::start() {
  refresh();
  waiting->setActive(false);
}

void KeyRebindMenu::refresh() {
  // Stops at the shorter of the action table and values, so a short list is tolerated, as are
  // empty entries.
  for (int k = 0; k < keyBindings::kCount && k < static_cast<int>(values.size()); ++k)
    if (Text* t = values[static_cast<size_t>(k)].get())
      t->text = k == listening_ ? std::string("...")
                                : std::string(keyName(keyBindings::bound(keyBindings::kActions[k])));
}

void KeyRebindMenu::listen(int index) {
  if (index < 0 || index >= keyBindings::kCount) {
    logWarning("KeyRebindMenu.listen: no action " + std::to_string(index) + " (there are " +
               std::to_string(keyBindings::kCount) + ")");
    return;
  }
  listening_ = index;
  waiting->setActive(true);
  back->setEnabled(false);
  // Kept apart from listening_ because back must stay off a little longer than the waiting lasts.
  holdBack_ = true;
  refresh();
}

void KeyRebindMenu::resetAll() {
  for (const keyBindings::Action& a : keyBindings::kActions)
    Prefs::setString(keyBindings::storedKeyName(a), keyName(a.defaultKey));
  listening_ = -1;
  waiting->setActive(false);
  refresh();
}

void KeyRebindMenu::update() {
  const Input& in = runtime().module<Input>();
  // A phone has no keys to bind; a desktop shows the rows once it has used a key or the mouse.
  const bool keyboard = in.lastDevice() != InputDevice::Touch;
  if (rows->activeSelf() != keyboard) rows->setActive(keyboard);
  // The Esc that cancels is still down once listening_ is -1, so back waits for its release;
  // otherwise the same press could also act on the screen.
  if (holdBack_ && listening_ < 0 && !in.key(Key::Escape)) {
    holdBack_ = false;
    back->setEnabled(true);
  }
  if (listening_ < 0) return;
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    if (!in.keyDown(key)) continue;
    // A key that bind() refuses leaves the row waiting. Esc skips bind() and ends the wait
    // directly.
    if (key != Key::Escape && !keyBindings::bind(keyBindings::kActions[listening_], key)) continue;
    listening_ = -1;  // bound, or Esc: the old key stays
    waiting->setActive(false);
    refresh();
    return;
  }
}

void KeyRebindMenu::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("values", values);
  v.field("rows", rows);
  v.field("waiting", waiting);
  v.field("back", back);
  v.readOnly("listening", [this] { return Value::integer(listening_); });
  v.op("listen", this, &KeyRebindMenu::listen);
  v.op("resetAll", this, &KeyRebindMenu::resetAll);
}

}  // namespace yolka
