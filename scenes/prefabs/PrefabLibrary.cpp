/*
 * Keeps one table from prefab name to factory function and turns its entries into templates and
 * placed objects. Static registrations fill the table through add(); make() looks a name up and
 * runs its factory on each call, so nothing built is cached. placePrefab() relies on make() giving
 * an empty template for an unknown name, and still returns a valid object in that case.
 */
#include "scenes/prefabs/PrefabLibrary.h"

#include <algorithm>
#include <map>

#include "engine/core/Runtime.h"

namespace yolka {
namespace {
// A function-local table: prefab files register during static start-up, in any order.
std::map<std::string, PrefabFactory, std::less<>>& table() {
  static std::map<std::string, PrefabFactory, std::less<>> t;
  return t;
}
}  // namespace

void PrefabLibrary::add(std::string name, PrefabFactory make) {
  auto [it, fresh] = table().insert_or_assign(std::move(name), make);
  // The new factory is already stored when this runs; fresh just tells an insert from an
  // overwrite.
  if (!fresh) logWarning("prefab " + it->first + " registered twice: the later one is used");
}

Template PrefabLibrary::make(std::string_view name) {
  auto it = table().find(name);
  if (it == table().end()) return {};
  Template t = it->second();
  // A factory may leave its template unnamed, and it then takes the library name.
  if (t.name.empty()) t.name = std::string(name);
  return t;
}

bool PrefabLibrary::has(std::string_view name) {
  return table().contains(name);
}

std::vector<std::string> PrefabLibrary::names() {
  std::vector<std::string> out;
  for (auto& [name, make] : table()) out.push_back(name);
  return out;
}

GameObject& placePrefab(GameObject& parent, std::string_view name, std::string childName,
                        glm::vec3 localPosition) {
  Runtime& rt = parent.runtime();
  Template t = PrefabLibrary::make(name);
  if (!t) {
    logError("prefab " + std::string(name) + " is not in the library; " + parent.path() + "/" + childName +
             " is left empty: register it with YOLKA_PREFAB");
    return rt.createObject(std::move(childName), &parent.transform());
  }
  GameObject& o = rt.instantiate(t, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &parent.transform());
  o.setName(std::move(childName));
  o.transform().setLocalPosition(localPosition);
  return o;
}

}  // namespace yolka
