/*
 * Serves reads from one in-memory map and passes changes on to the back-end hooks. A setter
 * changes the map first and then calls persist, so a back-end that fails to save still leaves the
 * new value readable. Prefs forwards to the installed store, or to a static memory store when none
 * is set.
 */
#include "engine/prefs/PrefStore.h"

namespace yolka {

const PrefStore::Stored* PrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefStore::getInt(std::string_view key, int32_t fallback) const {
  const Stored* v = find(key);
  // No conversion between kinds: a key stored as float 2.0 read through getInt gives the fallback.
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
  const Stored* v = find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
  const Stored* v = find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

bool PrefStore::hasKey(std::string_view key) const {
  return find(key) != nullptr;
}

void PrefStore::write(std::string_view key, Stored value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Stored{}).first;
  it->second = std::move(value);
  persist(it->first, it->second);
}

void PrefStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Copied before the erase, which frees the node that holds the key.
  const std::string k = it->first;
  values_.erase(it);
  persistDelete(k);
}

void PrefStore::deleteAll() {
  values_.clear();
  persistDeleteAll();
}

namespace {
PrefStore*& installed() {
  // A function-local static is ready even when another file's static initialiser asks for it.
  static PrefStore* s = nullptr;
  return s;
}
}  // namespace

PrefStore& Prefs::store() {
  static MemoryPrefStore fallback;
  PrefStore* s = installed();
  return s ? *s : fallback;
}

void Prefs::use(PrefStore* store) {
  installed() = store;
}

}  // namespace yolka
