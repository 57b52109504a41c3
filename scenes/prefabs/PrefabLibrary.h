#pragma once
// The prefab library: every reusable thing of the game's scenes, by name. A
// prefab is a function returning a Template (behaviour, looks and the wiring
// inside it), one file per prefab under scenes/prefabs/, registered where it
// is defined:
//
//   Template toilet() { return {"Toilet", [](GameObject& root) { ... }}; }
//   YOLKA_PREFAB(Toilet, toilet);
//
// Layout files place prefabs by these names.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Template.h"

namespace yolka {

class GameObject;

using PrefabFactory = Template (*)();

class PrefabLibrary {
 public:
  // A second prefab of the same name replaces the first (and says so).
  static void add(std::string name, PrefabFactory make);
  // The prefab's template; an empty Template for an unknown name.
  static Template make(std::string_view name);
  static bool has(std::string_view name);
  static std::vector<std::string> names();
};

// Builds prefab `name` as a child of parent, named childName, at a local position:
// how one prefab holds another. Unknown names log and make an empty object.
GameObject& placePrefab(GameObject& parent, std::string_view name, std::string childName,
                        glm::vec3 localPosition = glm::vec3(0.0f));

struct PrefabRegistration {
  PrefabRegistration(const char* name, PrefabFactory make) { PrefabLibrary::add(name, make); }
};

}  // namespace yolka

#define YOLKA_PREFAB(NAME, FACTORY)                             \
  static const ::yolka::PrefabRegistration yolkaPrefab_##NAME { \
#NAME, &FACTORY                                             \
  }
