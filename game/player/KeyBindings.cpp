/*
 * Looks actions up in kActions and keeps their keys in the preferences as key names. Nothing is
 * cached: each query reads the store again, so a change made by bind shows in the next call of
 * bound or keysFor.
 */
#include "game/player/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka::keyBindings {

const Action* find(std::string_view name) {
  for (const Action& a : kActions)
    if (name == a.name) return &a;
  return nullptr;
}

std::string storedKeyName(const Action& a) {
  return std::string(keys::kKeyPrefix) + a.name;
}

bool bindable(Key k) {
  if (k == Key::Unknown || k == Key::Escape || k == Key::Backquote || k == Key::LookClick || k >= Key::Count)
    return false;
  if (k >= Key::Num0 && k <= Key::Num9) return false;
  if (k >= Key::F1 && k <= Key::F12) return false;
  return true;
}

Key bound(const Action& a) {
  const std::string stored = storedKeyName(a);
  if (!Prefs::hasKey(stored)) return a.defaultKey;
  const std::string name = Prefs::getString(stored);
  const std::optional<Key> k = keyFromName(name);
  if (k && bindable(*k)) return *k;
  logWarning("settings: the stored key \"" + name + "\" for " + a.name + " (" + stored +
             ") is no key the game can bind; " + std::string(keyName(a.defaultKey)) + " is used");
  return a.defaultKey;
}

std::string keysFor(const Action& a) {
  std::string out(keyName(bound(a)));
  // The list is comma-separated: by default forward gives "W,Up" and jump just "Space".
  if (*a.alsoKeys) out += std::string(",") + a.alsoKeys;
  return out;
}

bool bind(const Action& a, Key k) {
  if (!bindable(k)) return false;
  // Read before anything is stored, since the loop hands it to the key's former owner: with the
  // defaults, binding jump to E gives use Space.
  const Key previous = bound(a);
  for (const Action& other : kActions)
    if (&other != &a && bound(other) == k) Prefs::setString(storedKeyName(other), keyName(previous));
  Prefs::setString(storedKeyName(a), keyName(k));
  return true;
}

}  // namespace yolka::keyBindings
